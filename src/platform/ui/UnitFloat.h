#pragma once
// A float kept within [0, 1] on every write (NaN reads as 0), for the widget values that the
// engine clamps: a slider's value, an image's fill amount, a group's alpha. It reads as a plain
// float, so game code writes `slider->value += step` and `1 - slider->value`.
#include <algorithm>

namespace longshot {

class UnitFloat {
public:
    constexpr UnitFloat(float value = 0.0f) : value_(Clamp(value)) {}
    constexpr operator float() const { return value_; }
    constexpr UnitFloat& operator=(float value) {
        value_ = Clamp(value);
        return *this;
    }
    constexpr UnitFloat& operator+=(float step) { return *this = value_ + step; }
    constexpr UnitFloat& operator-=(float step) { return *this = value_ - step; }
    constexpr UnitFloat& operator*=(float factor) { return *this = value_ * factor; }
    constexpr UnitFloat& operator/=(float divisor) { return *this = value_ / divisor; }

private:
    static constexpr float Clamp(float value) {
        return value >= 0.0f ? std::min(value, 1.0f) : 0.0f;
    }
    float value_;
};

}  // namespace longshot
