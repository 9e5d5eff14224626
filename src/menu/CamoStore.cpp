// The camouflage store.
#include "menu/GUIMenuControl.h"

namespace longshot {

// The camouflage store feature fills these.
void GUIMenuControl::ShowCamoStore() {}
void GUIMenuControl::NextPrevCamoInStore(bool) {}
void GUIMenuControl::LoadCurrentCamo() {}
void GUIMenuControl::BuyCamo() {}
void GUIMenuControl::EquipCamo() {}

}  // namespace longshot
