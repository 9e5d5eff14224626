#pragma once
// A point or direction in the world: left-handed, x right, y up, z forward. Built on glm::vec3 so
// glm's functions take it as it is; our operators keep the result a Vector3.
#include <glm/geometric.hpp>
#include <glm/vec3.hpp>

namespace longshot {

struct Vector3 : glm::vec3 {
    constexpr Vector3() : glm::vec3(0.0f) {}
    constexpr Vector3(float x, float y, float z) : glm::vec3(x, y, z) {}
    constexpr Vector3(const glm::vec3& v) : glm::vec3(v) {}

    static const Vector3 zero, one, forward, back, up, down, right, left;

    float magnitude() const { return glm::length(glm::vec3(*this)); }
    float sqrMagnitude() const { return glm::dot(glm::vec3(*this), glm::vec3(*this)); }
    // The zero vector for a vector too short to have a direction.
    Vector3 normalized() const;

    static float Dot(const Vector3& a, const Vector3& b) {
        return glm::dot(glm::vec3(a), glm::vec3(b));
    }
    static Vector3 Cross(const Vector3& a, const Vector3& b) {
        return glm::cross(glm::vec3(a), glm::vec3(b));
    }
    static float Distance(const Vector3& a, const Vector3& b) { return (a - b).magnitude(); }
    static Vector3 Lerp(const Vector3& a, const Vector3& b, float t);
    static Vector3 Scale(const Vector3& a, const Vector3& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z};
    }
    // Unsigned angle between two directions in degrees, 0 when either is zero.
    static float Angle(const Vector3& from, const Vector3& to);
    static Vector3 ProjectOnPlane(const Vector3& v, const Vector3& planeNormal);
    static Vector3 MoveTowards(const Vector3& current, const Vector3& target, float maxDistance);

    friend constexpr Vector3 operator+(const Vector3& a, const Vector3& b) {
        return {a.x + b.x, a.y + b.y, a.z + b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a, const Vector3& b) {
        return {a.x - b.x, a.y - b.y, a.z - b.z};
    }
    friend constexpr Vector3 operator-(const Vector3& a) { return {-a.x, -a.y, -a.z}; }
    friend constexpr Vector3 operator*(const Vector3& a, float s) {
        return {a.x * s, a.y * s, a.z * s};
    }
    friend constexpr Vector3 operator*(float s, const Vector3& a) {
        return {a.x * s, a.y * s, a.z * s};
    }
    friend constexpr Vector3 operator/(const Vector3& a, float s) {
        return {a.x / s, a.y / s, a.z / s};
    }
    Vector3& operator+=(const Vector3& b) { return *this = *this + b; }
    Vector3& operator-=(const Vector3& b) { return *this = *this - b; }
    Vector3& operator*=(float s) { return *this = *this * s; }
    friend constexpr bool operator==(const Vector3& a, const Vector3& b) {
        return a.x == b.x && a.y == b.y && a.z == b.z;
    }
};

inline constexpr Vector3 Vector3::zero{0, 0, 0};
inline constexpr Vector3 Vector3::one{1, 1, 1};
inline constexpr Vector3 Vector3::forward{0, 0, 1};
inline constexpr Vector3 Vector3::back{0, 0, -1};
inline constexpr Vector3 Vector3::up{0, 1, 0};
inline constexpr Vector3 Vector3::down{0, -1, 0};
inline constexpr Vector3 Vector3::right{1, 0, 0};
inline constexpr Vector3 Vector3::left{-1, 0, 0};

}  // namespace longshot
