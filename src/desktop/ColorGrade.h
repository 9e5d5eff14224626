#pragma once
// The colour grade a post-processing profile stands for: the looks of the leagues. The scenes
// name profiles; the window gives each name its look here.
#include <array>
#include <string_view>

namespace longshot::desktop {

struct ColorGrade {
    float exposure = 1.0f;
    float contrast = 1.0f;
    float saturation = 1.0f;
    std::array<float, 3> tint{1.0f, 1.0f, 1.0f};
    float lift = 0.0f;
    float vignette = 0.0f;
};

// "" (no post-processing) is the identity; "dark" a dim, cold night; "mist" a pale, warm haze.
// Another name gets a light vignette only, so a profile the window does not know still shows.
ColorGrade GradeOf(std::string_view profile);

}  // namespace longshot::desktop
