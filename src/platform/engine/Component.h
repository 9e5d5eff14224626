#pragma once
// The base of everything that sits on a GameObject and takes part in the frame.
//
// Calls the engine makes, all on the main thread:
// - Awake: once, when the component is created on an object active in the hierarchy, or when its
//   object first becomes active. A scene's components wake only after its builder has made the
//   whole scene, in execution order, so they can find their children and each other there.
// - OnEnable / OnDisable: each time the component starts or stops taking part (its object
//   activated or deactivated in the hierarchy, SetEnabled, destruction). Physics colliders and
//   other registries join and leave here.
// - Start: once, before its first Update, at the start point of a frame (see Engine.h).
// - Update / LateUpdate: every frame while active and enabled, in execution order.
// - OnDestroy: when destroyed, if it ever woke.
// - OnApplicationQuit: once when the application quits, before anything is destroyed.
// A component type's execution order is set in one table (Engine::SetExecutionOrder); lower runs
// first, types not in the table run at 0, and ties run in creation order.
#include "platform/engine/Object.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"

#include <cstdint>
#include <memory>

namespace longshot {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    Component() = default;
    // A copy (made by Instantiate) keeps the public fields and belongs to no object yet.
    Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
    Component& operator=(const Component&) { return *this; }
    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Runs the routine at once up to its first wait, then resumes it at most once a frame. It
    // belongs to this component: it stops when the component is destroyed or its object is
    // deactivated. Refused (returns 0) on an object inactive in the hierarchy.
    RoutineId StartCoroutine(Routine routine);
    void StopCoroutine(RoutineId id);
    void StopAllCoroutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class Engine;
    friend class GameObject;

    GameObject* gameObject_ = nullptr;
    std::uint64_t sequence_ =
        0;  // creation order within the engine, the tie-break of execution order
    int executionOrder_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool live_ = false;    // OnEnable was called and OnDisable not yet
    bool doomed_ = false;  // destruction is due; no more Start, Update or LateUpdate
    std::unique_ptr<Component> (*clone_)(const Component&) = nullptr;  // null: not copyable
};

}  // namespace longshot

#include "platform/engine/GameObject.h"

namespace longshot {
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
}  // namespace longshot
