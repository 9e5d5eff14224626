/*
 * Extends glm::vec2 with lengths, interpolation and componentwise arithmetic. Its operators return
 * Vector2 rather than the glm type, so a chained expression such as (a - b).magnitude() still
 * finds the members declared here. The compound assignments and Distance go through those same
 * operators.
 */
#pragma once
// A point or movement on the screen or a canvas, in pixels unless a caller says otherwise.
#include <glm/geometric.hpp>
#include <glm/vec2.hpp>

namespace longshot {

struct Vector2 : glm::vec2 {
    constexpr Vector2() : glm::vec2(0.0f) {}
    constexpr Vector2(float x, float y) : glm::vec2(x, y) {}
    // Deliberately implicit: a glm result converts back to Vector2 without a cast.
    constexpr Vector2(const glm::vec2& v) : glm::vec2(v) {}

    // Only declared here because the type is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Vector2 zero, one, up, down, right, left;

    float magnitude() const { return glm::length(glm::vec2(*this)); }
    // Skips the square root, so compare it with a squared distance: (3, 4) gives 25 where
    // magnitude() gives 5.
    float sqrMagnitude() const { return glm::dot(glm::vec2(*this), glm::vec2(*this)); }
    Vector2 normalized() const;

    static float Dot(const Vector2& a, const Vector2& b) {
        return glm::dot(glm::vec2(a), glm::vec2(b));
    }
    static float Distance(const Vector2& a, const Vector2& b) { return (a - b).magnitude(); }
    static Vector2 Lerp(const Vector2& a, const Vector2& b, float t);

    friend constexpr Vector2 operator+(const Vector2& a, const Vector2& b) {
        return {a.x + b.x, a.y + b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& a, const Vector2& b) {
        return {a.x - b.x, a.y - b.y};
    }
    friend constexpr Vector2 operator-(const Vector2& a) { return {-a.x, -a.y}; }
    friend constexpr Vector2 operator*(const Vector2& a, float s) { return {a.x * s, a.y * s}; }
    friend constexpr Vector2 operator*(float s, const Vector2& a) { return {a.x * s, a.y * s}; }
    // Has no check for a zero divisor; normalized() tests the length before it divides.
    friend constexpr Vector2 operator/(const Vector2& a, float s) { return {a.x / s, a.y / s}; }
    Vector2& operator+=(const Vector2& b) { return *this = *this + b; }
    Vector2& operator-=(const Vector2& b) { return *this = *this - b; }
    // Exact comparison with no tolerance, so values that differ only by rounding are unequal.
    friend constexpr bool operator==(const Vector2& a, const Vector2& b) {
        return a.x == b.x && a.y == b.y;
    }
};

inline constexpr Vector2 Vector2::zero{0, 0};
inline constexpr Vector2 Vector2::one{1, 1};
inline constexpr Vector2 Vector2::up{0, 1};
inline constexpr Vector2 Vector2::down{0, -1};
inline constexpr Vector2 Vector2::right{1, 0};
inline constexpr Vector2 Vector2::left{-1, 0};

}  // namespace longshot
