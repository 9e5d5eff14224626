#include "battle/GUIControl.h"

namespace longshot {

void GUIControl::Fire() {}
int GUIControl::MissfireJamming() {
    return 0;
}
void GUIControl::GetWeaponWear() {}
void GUIControl::StartRepairWeapon(int) {}
void GUIControl::StartReloadAnim() {}

}  // namespace longshot
