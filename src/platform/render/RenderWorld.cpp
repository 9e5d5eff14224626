/*
 * Ties the render components to their engine's RenderWorld: enabling one adds its pointer to the
 * list for its type, and disabling it takes the pointer out again. The world is found through the
 * component's game object, so a component joins and leaves the same engine's lists. Particle
 * systems and tracers also set their own playback state in these hooks.
 */
#include "platform/render/RenderWorld.h"

#include "platform/engine/Engine.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Tracer.h"

namespace longshot {

RenderWorld& RenderWorld::Of(Engine& engine) {
    return engine.Service<RenderWorld>();
}

RenderWorld& RenderWorld::Of(const Component& component) {
    return Of(component.gameObject().engine());
}

// Each render component takes part while it is active and enabled: OnEnable and OnDisable come
// in pairs, destruction included, so the world never holds a dangling one.
void Camera::OnEnable() {
    RenderWorld::Of(*this).Join(this);
}
void Camera::OnDisable() {
    RenderWorld::Of(*this).Leave(this);
}
void MeshRenderer::OnEnable() {
    RenderWorld::Of(*this).Join(this);
}
void MeshRenderer::OnDisable() {
    RenderWorld::Of(*this).Leave(this);
}
void SkinnedMeshRenderer::OnEnable() {
    RenderWorld::Of(*this).Join(this);
}
void SkinnedMeshRenderer::OnDisable() {
    RenderWorld::Of(*this).Leave(this);
}
void LensFlare::OnEnable() {
    RenderWorld::Of(*this).Join(this);
}
void LensFlare::OnDisable() {
    RenderWorld::Of(*this).Leave(this);
}
void ParticleSystem::OnEnable() {
    RenderWorld::Of(*this).Join(this);
    if (playOnAwake) Play();
}
void ParticleSystem::OnDisable() {
    RenderWorld::Of(*this).Leave(this);
    // Cleared so that a system enabled again without playOnAwake does not carry on as playing.
    playing_ = false;
}
void Tracer::OnEnable() {
    // Taken anew on each enable, so a tracer switched on again flies from its start.
    startTime_ = Time::time();
    RenderWorld::Of(*this).Join(this);
}
void Tracer::OnDisable() {
    RenderWorld::Of(*this).Leave(this);
}

}  // namespace longshot
