/*
 * Static lookups and creation go to whichever engine is current and give null or an empty list
 * when there is none, while SetActive and Attach use the engine the object was constructed with,
 * even if a newer one is current.
 */
#include "platform/engine/EngineState.h"

namespace longshot {

GameObject* GameObject::Create(std::string name, Transform* parent) {
    Engine* engine = Engine::current();
    return engine ? engine->CreateGameObject(std::move(name), parent) : nullptr;
}

GameObject* GameObject::Find(std::string_view name) {
    Engine* engine = Engine::current();
    return engine ? engine->Find(name) : nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    Engine* engine = Engine::current();
    return engine ? engine->FindWithTag(tag) : nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    Engine* engine = Engine::current();
    return engine ? engine->FindGameObjectsWithTag(tag) : std::vector<GameObject*>{};
}

GameObject::GameObject(Engine& engine, std::string name)
    : name(std::move(name)), engine_(engine), transform_(*this) {}

// Components go before the transform they may still look at.
GameObject::~GameObject() {
    // Cleared by hand so that this order does not depend on how the members are declared.
    components_.clear();
}

void GameObject::SetActive(bool active) {
    // Compares the object's own flag, not its state in the hierarchy; a repeated call refreshes
    // nothing.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    // Gets only the object, so the new flag must be stored first.
    engine_.state().RefreshActive(*this);
}

Component* GameObject::Attach(std::unique_ptr<Component> component, std::type_index type,
                              std::unique_ptr<Component> (*clone)(const Component&)) {
    return engine_.state().Attach(*this, std::move(component), type, clone);
}

}  // namespace longshot
