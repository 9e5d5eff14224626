#pragma once
// The battle's components find their collaborators by the scene object they sit on, while those
// objects are active (the level's builder leaves them so until the level hides its avatars).
#include <string_view>

#include "platform/engine/GameObject.h"

namespace longshot {

// The T on the active object of that name; null when the object or the component is missing.
template <class T>
T* FindComponent(std::string_view objectName) {
    GameObject* object = GameObject::Find(objectName);
    return object ? object->GetComponent<T>() : nullptr;
}

}  // namespace longshot
