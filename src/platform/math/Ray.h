#pragma once
// A half-line for ray casts and camera picking; the direction is kept normalised.
#include "platform/math/Vector3.h"

namespace longshot {

struct Ray {
    Vector3 origin;
    Vector3 direction = Vector3::forward;

    Ray() = default;
    Ray(const Vector3& origin, const Vector3& direction)
        : origin(origin), direction(direction.normalized()) {}

    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace longshot
