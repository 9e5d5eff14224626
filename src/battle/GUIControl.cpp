#include "battle/GUIControl.h"

namespace longshot {

void GUIControl::Start() {}
void GUIControl::Update() {}
void GUIControl::LateUpdate() {}

void GUIControl::HelpStartShow() {}
void GUIControl::HelpHide() {}
void GUIControl::SetBinocularOff() {}
void GUIControl::SetBinocularOn() {}
void GUIControl::HideAllGUI() {}
void GUIControl::SetTime(std::uint8_t) {}
void GUIControl::ResetBloodBullet() {}
void GUIControl::SetDial(bool, bool) {}
void GUIControl::HideButtonDislocation() {}
void GUIControl::HideButtonScoreTable() {}
void GUIControl::HideButtonBinocularOff() {}
void GUIControl::ShowButtonScoreTableRelocationOpticSelect() {}
void GUIControl::ShowNicknameAndRevenge(bool, int) {}

}  // namespace longshot
