#include "platform/math/Quaternion.h"

#include "platform/math/Mathf.h"

#include <cmath>
#include <glm/gtc/matrix_access.hpp>
#include <glm/mat3x3.hpp>

namespace longshot {

Quaternion Quaternion::Euler(float x, float y, float z) {
    return AngleAxis(y, Vector3::up) * AngleAxis(x, Vector3::right) *
           AngleAxis(z, Vector3::forward);
}

Quaternion Quaternion::AngleAxis(float degrees, const Vector3& axis) {
    Vector3 unit = axis.normalized();
    if (unit == Vector3::zero) return identity;
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::vec3(unit));
}

Quaternion Quaternion::LookRotation(const Vector3& forward, const Vector3& up) {
    Vector3 f = forward.normalized();
    if (f == Vector3::zero) return identity;
    Vector3 r = Vector3::Cross(up, f).normalized();
    // Looking along up itself: no roll is defined, so take the plain turn from +z.
    if (r == Vector3::zero) return FromToRotation(Vector3::forward, f);
    Vector3 u = Vector3::Cross(f, r);
    return glm::normalize(glm::quat_cast(glm::mat3(glm::vec3(r), glm::vec3(u), glm::vec3(f))));
}

Quaternion Quaternion::FromToRotation(const Vector3& from, const Vector3& to) {
    Vector3 a = from.normalized();
    Vector3 b = to.normalized();
    if (a == Vector3::zero || b == Vector3::zero) return identity;
    float cosine = Vector3::Dot(a, b);
    if (cosine < -0.999999f) {
        // Opposite directions: any axis square to `a` turns it half way round.
        Vector3 axis = Vector3::Cross(Vector3::right, a);
        if (axis.sqrMagnitude() < 1e-6f) axis = Vector3::Cross(Vector3::up, a);
        return AngleAxis(180.0f, axis);
    }
    Vector3 axis = Vector3::Cross(a, b);
    return glm::normalize(glm::quat(1.0f + cosine, axis.x, axis.y, axis.z));
}

Quaternion Quaternion::Slerp(const Quaternion& a, const Quaternion& b, float t) {
    t = Mathf::Clamp01(t);
    glm::quat from = a;
    glm::quat to = b;
    if (glm::dot(from, to) < 0.0f) to = -to;
    return glm::normalize(glm::slerp(from, to, t));
}

Quaternion Quaternion::RotateTowards(const Quaternion& from, const Quaternion& to,
                                     float maxDegrees) {
    float angle = Angle(from, to);
    if (angle == 0.0f) return to;
    return Slerp(from, to, std::min(1.0f, maxDegrees / angle));
}

float Quaternion::Angle(const Quaternion& a, const Quaternion& b) {
    // Read from the turn a^-1 * b as 2 atan2(|xyz|, |w|) rather than 2 acos(|dot|): near a dot
    // of 1 a float acos cannot tell turns under about 0.05 degrees from rounding, and a cut-off
    // against that noise (dot > 1 - 1e-6) made every turn under 0.16 degrees read as 0, which
    // aim and round-trip checks need to see. This form keeps small turns exact and still gives
    // 0 for a rotation against itself.
    glm::quat turn = glm::conjugate(glm::quat(a)) * glm::quat(b);
    float sine = glm::length(glm::vec3(turn.x, turn.y, turn.z));
    return 2.0f * std::atan2(sine, std::abs(turn.w)) * Mathf::Rad2Deg;
}

namespace {

float ToCircle(double degrees) {
    float wrapped = static_cast<float>(std::fmod(degrees + 360.0, 360.0));
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// With R = Ry(yaw) * Rx(pitch) * Rz(roll), the matrix reads: R[1][2] = -sin(pitch),
// R[0][2] / R[2][2] = tan(yaw), R[1][0] / R[1][1] = tan(roll), each scaled by cos(pitch).
Vector3 Quaternion::eulerAngles() const {
    double qx = x, qy = y, qz = z, qw = w;
    double norm = qx * qx + qy * qy + qz * qz + qw * qw;
    if (norm == 0.0) return Vector3::zero;
    double s = 2.0 / norm;
    double r02 = s * (qx * qz + qw * qy);
    double r12 = s * (qy * qz - qw * qx);
    double r22 = 1.0 - s * (qx * qx + qy * qy);
    double r10 = s * (qx * qy + qw * qz);
    double r11 = 1.0 - s * (qx * qx + qz * qz);
    double r00 = 1.0 - s * (qy * qy + qz * qz);
    double r20 = s * (qx * qz - qw * qy);

    constexpr double kRad2Deg = 180.0 / 3.14159265358979323846;
    double cosPitch = std::sqrt(r10 * r10 + r11 * r11);
    // atan2 keeps the pitch exact near ±90, where asin(-r12) would lose digits.
    double pitch = std::atan2(-r12, cosPitch);
    double yaw, roll;
    if (cosPitch > 1e-6) {
        yaw = std::atan2(r02, r22);
        roll = std::atan2(r10, r11);
    } else {
        yaw = std::atan2(-r20, r00);
        roll = 0.0;
    }
    return {ToCircle(pitch * kRad2Deg), ToCircle(yaw * kRad2Deg), ToCircle(roll * kRad2Deg)};
}

}  // namespace longshot
