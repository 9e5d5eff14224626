#pragma once
// Scalar helpers in degrees and floats, the way game code measures angles and times.
#include <algorithm>
#include <cmath>

namespace longshot::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

inline float Clamp(float value, float min, float max) {
    return std::clamp(value, min, max);
}
inline int Clamp(int value, int min, int max) {
    return std::clamp(value, min, max);
}
inline float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
inline float MoveTowards(float current, float target, float maxDelta) {
    return std::abs(target - current) <= maxDelta
               ? target
               : current + std::copysign(maxDelta, target - current);
}

// t wrapped into [0, length): Repeat(-10, 360) is 350.
inline float Repeat(float t, float length) {
    return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// The shortest signed turn from current to target, in (-180, 180].
inline float DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    return delta > 180.0f ? delta - 360.0f : delta;
}

inline bool Approximately(float a, float b) {
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-6f);
}

}  // namespace longshot::Mathf
