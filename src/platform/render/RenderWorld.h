#pragma once
// One engine's drawable things, as colliders make up the PhysicsWorld: render components join in
// OnEnable and leave in OnDisable, so the world holds exactly what is active and enabled, in the
// order it became so. The extraction (DrawListExtraction.h) reads it each frame. An engine
// service; main thread only.
#include <vector>

namespace longshot {

class Camera;
class Component;
class Engine;
class LensFlare;
class MeshRenderer;
class ParticleSystem;
class SkinnedMeshRenderer;
class Tracer;

class RenderWorld {
public:
    static RenderWorld& Of(Engine& engine);
    // The world of the component's engine.
    static RenderWorld& Of(const Component& component);

    template <class T>
    void Join(T* component) {
        List<T>().push_back(component);
    }
    template <class T>
    void Leave(T* component) {
        std::erase(List<T>(), component);
    }

    const std::vector<Camera*>& cameras() const { return cameras_; }
    const std::vector<MeshRenderer*>& meshRenderers() const { return meshRenderers_; }
    const std::vector<SkinnedMeshRenderer*>& skinnedMeshRenderers() const { return skinned_; }
    const std::vector<LensFlare*>& flares() const { return flares_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
    const std::vector<Tracer*>& tracers() const { return tracers_; }

private:
    template <class T>
    std::vector<T*>& List();

    std::vector<Camera*> cameras_;
    std::vector<MeshRenderer*> meshRenderers_;
    std::vector<SkinnedMeshRenderer*> skinned_;
    std::vector<LensFlare*> flares_;
    std::vector<ParticleSystem*> particles_;
    std::vector<Tracer*> tracers_;
};

template <>
inline std::vector<Camera*>& RenderWorld::List<Camera>() {
    return cameras_;
}
template <>
inline std::vector<MeshRenderer*>& RenderWorld::List<MeshRenderer>() {
    return meshRenderers_;
}
template <>
inline std::vector<SkinnedMeshRenderer*>& RenderWorld::List<SkinnedMeshRenderer>() {
    return skinned_;
}
template <>
inline std::vector<LensFlare*>& RenderWorld::List<LensFlare>() {
    return flares_;
}
template <>
inline std::vector<ParticleSystem*>& RenderWorld::List<ParticleSystem>() {
    return particles_;
}
template <>
inline std::vector<Tracer*>& RenderWorld::List<Tracer>() {
    return tracers_;
}

}  // namespace longshot
