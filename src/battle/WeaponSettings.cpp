#include "battle/WeaponSettings.h"

namespace longshot {

float WeaponSettings::GetOffsetPerDistance(float) const { return 0; }
float WeaponSettings::GetOffsetPerTime(float) const { return 0; }
void WeaponSettings::ApplyRecord(const JsonWeapon&, std::uint16_t) {}
void WeaponSettings::ApplyBonuses(const BalancesRecord&) {}
void WeaponSettings::Awake() {}
void WeaponSettings::FillScopeOverlay(const JsonWeapon&) const {}

}  // namespace longshot
