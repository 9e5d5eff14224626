/*
 * A plain value of four floats, with named constants usable at compile time and exact comparison
 * channel by channel.
 */
#pragma once
// A colour with straight (not premultiplied) alpha, each channel in [0, 1].
#include <glm/vec4.hpp>

namespace longshot {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    // Stores the channels as given, without clamping.
    constexpr Color(float r, float g, float b, float a = 1.0f) : r(r), g(g), b(b), a(a) {}

    // Color is incomplete here, so its constants are defined after the class.
    static const Color white, black, clear, red, green, blue, yellow, gray;

    static Color Lerp(const Color& from, const Color& to, float t);
    glm::vec4 vec4() const { return {r, g, b, a}; }

    friend constexpr bool operator==(const Color&, const Color&) = default;
};

inline constexpr Color Color::white{1, 1, 1, 1};
inline constexpr Color Color::black{0, 0, 0, 1};
inline constexpr Color Color::clear{0, 0, 0, 0};
inline constexpr Color Color::red{1, 0, 0, 1};
inline constexpr Color Color::green{0, 1, 0, 1};
inline constexpr Color Color::blue{0, 0, 1, 1};
// Differs from Color(1, 1, 0), which compares unequal to it.
inline constexpr Color Color::yellow{1, 0.92f, 0.016f, 1};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1};

}  // namespace longshot
