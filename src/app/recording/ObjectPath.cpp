/*
 * Converts between an object and its slash-joined names, walking parents up one way and matching a
 * root, then calling Find on the rest, the other.
 */
#include "app/recording/ObjectPath.h"

#include "platform/engine/Engine.h"

namespace longshot::recording {

std::string ObjectPath(const GameObject& object) {
    std::string path = object.name;
    for (const Transform* up = object.transform().parent(); up; up = up->parent())
        path = up->gameObject().name + "/" + path;
    return path;
}

GameObject* FindByPath(Engine& engine, std::string_view path) {
    // Without a slash, npos makes the whole path the root's name.
    const std::size_t slash = path.find('/');
    const std::string_view root = path.substr(0, slash);
    for (const auto& object : engine.objects()) {
        if (object->transform().parent() || object->name != root || object->isBeingDestroyed())
            continue;
        GameObject* found = object.get();
        // A root with no such child, or an inactive match, does not end the search: a later root
        // of that name may fit.
        if (slash != std::string_view::npos) {
            Transform* child = object->transform().Find(path.substr(slash + 1));
            found = child ? &child->gameObject() : nullptr;
        }
        if (found && found->activeInHierarchy()) return found;
    }
    return nullptr;
}

}  // namespace longshot::recording
