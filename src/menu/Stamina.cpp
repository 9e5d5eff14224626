// The stamina window.
#include "menu/GUIMenuControl.h"
#include "platform/engine/GameObject.h"

namespace longshot {

// The stamina feature fills these; the offer is at least shown, since the league screen opens
// it when a fight is asked for without stamina.
void GUIMenuControl::ShowStaminaOrShowVideo() {
    if (Stamina) Stamina->SetActive(true);
}
void GUIMenuControl::BuyStaminaOrShowVideo(int) {}
void GUIMenuControl::HideBuyStaminaOrShowVideo() {}

}  // namespace longshot
