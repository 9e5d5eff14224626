#pragma once
// A rotation. Conventions (the battle's numbers depend on them): left-handed, y up, z forward;
// Euler(x, y, z) is yaw(y) * pitch(x) * roll(z), so a vector is rolled first, then pitched, then
// yawed. Positive pitch looks down, positive yaw turns right. eulerAngles() gives each angle in
// [0, 360). glm's eulerAngles, lookAt and yawPitchRoll follow other conventions: never use them.
#include "platform/math/Vector3.h"

#include <glm/gtc/quaternion.hpp>

namespace longshot {

struct Quaternion : glm::quat {
    constexpr Quaternion() : glm::quat(1.0f, 0.0f, 0.0f, 0.0f) {}
    // Components in x, y, z, w order (glm's own constructor takes w first).
    constexpr Quaternion(float x, float y, float z, float w) : glm::quat(w, x, y, z) {}
    constexpr Quaternion(const glm::quat& q) : glm::quat(q) {}

    static const Quaternion identity;

    // Degrees about each axis, in the order above.
    static Quaternion Euler(float x, float y, float z);
    static Quaternion Euler(const Vector3& degrees) {
        return Euler(degrees.x, degrees.y, degrees.z);
    }
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // Turns +z to forward with +y as close to up as it can; identity for a zero forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);
    static Quaternion FromToRotation(const Vector3& from, const Vector3& to);
    // t clamped to [0, 1]; always the shorter way round.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    static Quaternion Inverse(const Quaternion& q) { return glm::inverse(glm::quat(q)); }
    // The angle in degrees of the turn between two rotations, in [0, 180].
    static float Angle(const Quaternion& a, const Quaternion& b);
    static float Dot(const Quaternion& a, const Quaternion& b) {
        return glm::dot(glm::quat(a), glm::quat(b));
    }

    // (pitch, yaw, roll) in degrees, each in [0, 360). At pitch ±90 the roll reads 0 and the
    // yaw carries the whole turn about the vertical.
    Vector3 eulerAngles() const;

    friend Quaternion operator*(const Quaternion& a, const Quaternion& b) {
        return glm::quat(a) * glm::quat(b);
    }
    friend Vector3 operator*(const Quaternion& q, const Vector3& v) {
        return glm::quat(q) * glm::vec3(v);
    }
    friend bool operator==(const Quaternion& a, const Quaternion& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
    }
};

inline constexpr Quaternion Quaternion::identity{0, 0, 0, 1};

}  // namespace longshot
