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

// The object the path reaches below at, trying every child of the right name at each step (as
// Transform::Find does not); with shownOnly, only through objects active in the hierarchy.
GameObject* Follow(const Transform& at, std::string_view path, bool shownOnly) {
    const std::size_t slash = path.find('/');
    const std::string_view step = path.substr(0, slash);
    for (int i = 0; i < at.childCount(); ++i) {
        GameObject& child = at.GetChild(i)->gameObject();
        if (child.isBeingDestroyed() || child.name != step) continue;
        if (shownOnly && !child.activeInHierarchy()) continue;
        if (slash == std::string_view::npos) return &child;
        if (GameObject* found = Follow(child.transform(), path.substr(slash + 1), shownOnly))
            return found;
    }
    return nullptr;
}

}  // namespace

Located Locate(const Engine& engine, std::string_view name) {
    const std::size_t slash = name.find('/');
    const std::string_view first = name.substr(0, slash);
    if (slash == std::string_view::npos) {
        GameObject* start = AnyNamed(engine, first);
        return {start, start && start->activeInHierarchy()};
    }
    // Several objects may share a name (a screen under each of two canvases): try each start and
    // each child of a step's name until the rest resolves, preferring a path that is shown.
    const std::string_view rest = name.substr(slash + 1);
    for (const bool shownOnly : {true, false}) {
        for (const auto& object : engine.objects()) {
            if (object->isBeingDestroyed() || object->name != first) continue;
            if (shownOnly && !object->activeInHierarchy()) continue;
            if (GameObject* found = Follow(object->transform(), rest, shownOnly))
                return {found, shownOnly};
        }
    }
    return {};
}

}  // namespace longshot::automation
