// The daily reward window.
#include "menu/GUIMenuControl.h"

namespace longshot {

// The daily reward feature fills these.
void GUIMenuControl::ShowDailyReward(int) {}
void GUIMenuControl::HideDailyReward() {}

}  // namespace longshot
