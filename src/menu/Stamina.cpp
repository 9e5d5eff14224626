// The stamina window.
#include "menu/GUIMenuControl.h"

namespace longshot {

// The stamina feature fills these.
void GUIMenuControl::BuyStaminaOrShowVideo(int) {}
void GUIMenuControl::HideBuyStaminaOrShowVideo() {}

}  // namespace longshot
