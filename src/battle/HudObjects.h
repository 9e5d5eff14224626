#pragma once
// Small null-safe steps on the display's scene objects. A battle scene may lack an optional
// widget (a scene started on its own, a test rig), and a missing one must cost that widget only,
// never the frame.
#include <string_view>

#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace longshot::hud {

inline void SetShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->SetActive(shown);
}

// The component T on the active object of that name, or on its first active descendant with one.
template <class T>
T* FindComponent(std::string_view name) {
    GameObject* object = GameObject::Find(name);
    return object ? object->GetComponentInChildren<T>() : nullptr;
}

// The component T on the object or, failing that, below it (a text object may hold its text
// widget in a child).
template <class T>
T* ComponentOf(const Ref<GameObject>& object) {
    if (!object) return nullptr;
    if (T* own = object->GetComponent<T>()) return own;
    return object->GetComponentInChildren<T>(true);
}

}  // namespace longshot::hud
