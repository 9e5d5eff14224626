/*
 * Picks a fixed grade by searching the profile name for a substring, case-sensitively; "dark" is
 * tested first and wins over "mist" when both occur.
 */
#include "desktop/ColorGrade.h"

namespace longshot::desktop {

ColorGrade GradeOf(std::string_view profile) {
    if (profile.empty()) return {};
    if (profile.find("dark") != std::string_view::npos)
        return {0.72f, 1.18f, 0.55f, {0.86f, 0.93f, 1.08f}, 0.0f, 0.45f};
    if (profile.find("mist") != std::string_view::npos)
        return {1.02f, 0.78f, 0.55f, {1.06f, 0.98f, 0.88f}, 0.07f, 0.25f};
    ColorGrade light;
    light.vignette = 0.2f;
    return light;
}

}  // namespace longshot::desktop
