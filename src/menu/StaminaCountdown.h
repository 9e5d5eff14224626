#pragma once
// The stamina window's countdown text: minutes without a leading zero, a colon, two-digit
// seconds ("4:07" for 247 seconds, "60:00" for an hour).
#include <string>

namespace longshot {

inline std::string StaminaCountdownText(int seconds) {
    const int m = seconds / 60;
    const int s = seconds % 60;
    return std::to_string(m) + ":" + (s < 10 ? "0" : "") + std::to_string(s);
}

}  // namespace longshot
