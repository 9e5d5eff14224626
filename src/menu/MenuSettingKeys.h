#pragma once
// The keys of the persistent settings the menu both writes and reads back on a later visit: one
// spelling for the screen that marks a thing as seen and the refresh that lights its mark.
#include <string>

namespace longshot {

// 1 once gun `gun` of type `type` has been looked at in the store.
inline std::string GunViewKey(int type, int gun) {
    return "GunView" + std::to_string(type) + "_" + std::to_string(gun);
}

// The player level at which the skills screen was last opened.
inline constexpr const char* kSkillViewKey = "SkillView";

}  // namespace longshot
