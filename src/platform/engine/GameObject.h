#pragma once
// A scene object: name, tag, layer, active flags, a Transform and the components it owns. The
// engine owns every GameObject; code holds raw pointers within a call and Ref<GameObject> across
// frames.
#include "platform/engine/Object.h"
#include "platform/engine/Transform.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace longshot {

class Component;
class Engine;

class GameObject : public Object {
public:
    std::string name;
    std::string tag = "Untagged";
    int layer = 0;  // 0..31; layer 2 is "Ignore Raycast"

    // A new active object in the current engine, a root unless a parent is given. During a scene
    // build it belongs to the scene being built.
    static GameObject* Create(std::string name = "GameObject", Transform* parent = nullptr);

    // The first-created object of that name that is active in the hierarchy and not being
    // destroyed; null if none. Inactive objects are found through Transform::Find instead.
    static GameObject* Find(std::string_view name);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;
    ~GameObject() override;

    Engine& engine() const { return engine_; }
    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    bool CompareTag(std::string_view other) const { return tag == other; }

    // Creates the component; it wakes at once if this object is active (see Component.h).
    // Lookups still see components due for destruction until the frame's destroy step, so an
    // OnDestroy can reach its siblings.
    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its descendants depth first; active ones only unless asked.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then its ancestors.
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
    // Set from the moment Destroy's delay has run out until the object is gone.
    bool isBeingDestroyed() const { return doomed_; }

private:
    friend class Engine;
    friend class Transform;
    GameObject(Engine& engine, std::string name);
    Component* Attach(std::unique_ptr<Component> component, std::type_index type,
                      std::unique_ptr<Component> (*clone)(const Component&));

    Engine& engine_;
    Transform transform_;
    std::vector<std::unique_ptr<Component>> components_;
    std::uint64_t sequence_ = 0;  // creation order: Find returns the earliest
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool dontDestroyOnLoad_ = false;
    bool doomed_ = false;
    bool inScene_ = true;  // false for templates kept by the engine outside every scene
};

// Copies of objects and their ends; all no-ops on null.
// The copy has the template's name, tag, layer, active flag, children and components (copied by
// their copy constructors; a component type that cannot be copied is left out). Handles (Ref)
// copied with it that point at a part of the original (an object, its transform or a component
// of the copied tree) point at the copy's counterpart; handles to anything else are kept.
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation);
GameObject* Instantiate(const GameObject* original, Transform* parent);
// Destroys the object and its children (or one component) at the end of the frame in which the
// delay has run out; delay 0 means this frame. From then on Find no longer sees it; handles read
// missing once it is gone.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component, float delaySeconds = 0.0f);
// The object's root survives scene loads.
void DontDestroyOnLoad(GameObject* object);

}  // namespace longshot

#include "platform/engine/Component.h"

namespace longshot {

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes Component types");
    std::unique_ptr<Component> (*clone)(const Component&) = nullptr;
    if constexpr (std::is_copy_constructible_v<T>) {
        clone = [](const Component& c) -> std::unique_ptr<Component> {
            return std::make_unique<T>(static_cast<const T&>(c));
        };
    }
    return static_cast<T*>(
        Attach(std::make_unique<T>(std::forward<Args>(args)...), typeid(T), clone));
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_)
        if (auto* found = dynamic_cast<T*>(component.get())) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_)
        if (auto* match = dynamic_cast<T*>(component.get())) found.push_back(match);
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children_)
        if (T* found = child->gameObject().GetComponentInChildren<T>(includeInactive)) return found;
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    found = GetComponents<T>();
    for (Transform* child : transform_.children_) {
        auto below = child->gameObject().GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), below.begin(), below.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* at = &transform_; at; at = at->parent())
        if (T* found = at->gameObject().GetComponent<T>()) return found;
    return nullptr;
}

}  // namespace longshot
