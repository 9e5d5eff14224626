#include "app/automation/ObjectLookup.h"

#include "platform/engine/Engine.h"

namespace longshot::automation {
namespace {

// The first object of that name that is not being destroyed, hidden ones included.
GameObject* AnyNamed(const Engine& engine, std::string_view name) {
    if (GameObject* active = engine.Find(name)) return active;
    for (const auto& object : engine.objects())
        if (!object->isBeingDestroyed() && object->name == name) return object.get();
    return nullptr;
}

}  // namespace

Located Locate(const Engine& engine, std::string_view name) {
    const std::size_t slash = name.find('/');
    GameObject* start = AnyNamed(engine, name.substr(0, slash));
    if (!start || slash == std::string_view::npos)
        return {start, start && start->activeInHierarchy()};
    Transform* below = start->transform().Find(name.substr(slash + 1));
    if (!below) return {};
    GameObject& found = below->gameObject();
    // The path starts at an active object; below a hidden start nothing is shown either.
    return {&found,
            start->activeInHierarchy() && found.activeInHierarchy() && !found.isBeingDestroyed()};
}

}  // namespace longshot::automation
