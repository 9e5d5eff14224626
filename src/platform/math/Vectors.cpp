/*
 * Implements the vector and colour operations that need a guard against degenerate input. Lengths
 * too small to divide by get a fixed answer instead of infinities or NaN, and the interpolations
 * limit t before using it.
 */
#include "platform/math/Color.h"
#include "platform/math/Mathf.h"
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <cmath>

namespace longshot {

namespace {
// Shorter than this a vector has no direction worth normalising.
constexpr float kMinLength = 1e-5f;
}  // namespace

Vector3 Vector3::normalized() const {
    float length = magnitude();
    // A length of exactly kMinLength also yields zero.
    return length > kMinLength ? *this / length : zero;
}

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

float Vector3::Angle(const Vector3& from, const Vector3& to) {
    float lengths = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (lengths < 1e-15f) return 0.0f;
    // Rounding can push the cosine of near-parallel vectors slightly past 1, where acos returns
    // NaN, hence the clamp.
    return std::acos(Mathf::Clamp(Dot(from, to) / lengths, -1.0f, 1.0f)) * Mathf::Rad2Deg;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& v, const Vector3& planeNormal) {
    float normalSquared = planeNormal.sqrMagnitude();
    if (normalSquared < 1e-15f) return v;
    // Dividing by the squared length lets the normal have any length: v (1, 3, 0) with normal (0,
    // 2, 0) subtracts (0, 3, 0), leaving (1, 0, 0).
    return v - planeNormal * (Dot(v, planeNormal) / normalSquared);
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistance) {
    Vector3 toTarget = target - current;
    float distance = toTarget.magnitude();
    // Returning the target itself prevents overshoot; the zero test avoids 0/0 when maxDistance is
    // negative.
    if (distance <= maxDistance || distance == 0.0f) return target;
    return current + toTarget / distance * maxDistance;
}

Vector2 Vector2::normalized() const {
    float length = magnitude();
    return length > kMinLength ? *this / length : zero;
}

Vector2 Vector2::Lerp(const Vector2& a, const Vector2& b, float t) {
    return a + (b - a) * Mathf::Clamp01(t);
}

Color Color::Lerp(const Color& from, const Color& to, float t) {
    t = Mathf::Clamp01(t);
    return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t,
            from.b + (to.b - from.b) * t, from.a + (to.a - from.a) * t};
}

}  // namespace longshot
