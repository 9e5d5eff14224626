#pragma once
// What a ray cast or line test found: the nearest collider crossed and where.
#include "platform/math/Vector3.h"

namespace longshot {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Vector3 point;                 // world space, where the ray entered the collider
    Vector3 normal;                // world space, the surface normal there
    float distance = 0;            // from the ray's origin (or the line's start) to point
    Collider* collider = nullptr;  // good for the rest of the current call (see Ref.h)

    GameObject& gameObject() const;
    Transform& transform() const;
};

}  // namespace longshot
