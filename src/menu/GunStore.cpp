// The gun store.
#include "menu/GUIMenuControl.h"

namespace longshot {

// The gun store feature fills these.
void GUIMenuControl::ShowGunStore(int) {}
void GUIMenuControl::NextPrevGunInStore(bool) {}
void GUIMenuControl::LoadCurrentWeapon() {}
void GUIMenuControl::SelectGunInStore(int) {}
void GUIMenuControl::BuyWeapon() {}
void GUIMenuControl::EquipWeapon() {}

}  // namespace longshot
