#include "battle/GUIControl.h"

namespace longshot {

void GUIControl::GoToMainMenu() {}
void GUIControl::RequestRespawn() {}
int GUIControl::GetPriceRespawnInt() const {
    return 1;
}
std::string GUIControl::GetPriceRespawn() const {
    return "1";
}
void GUIControl::SendCMDDislocation() {}
Routine GUIControl::ShowBlackOut() {
    co_return;
}
Routine GUIControl::IEHideBlackOut() {
    co_return;
}
void GUIControl::HideBlackOut() {}
void GUIControl::SendCMDBuyArmor(int) {}

}  // namespace longshot
