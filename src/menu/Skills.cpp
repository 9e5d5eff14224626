// The skills screen.
#include "menu/GUIMenuControl.h"

namespace longshot {

// The skills feature fills these.
void GUIMenuControl::ShowSkillsMenu() {}
void GUIMenuControl::LoadSkills() {}
void GUIMenuControl::LoadCurrentSkill(int) {}
void GUIMenuControl::BuySkill() {}

}  // namespace longshot
