/*
 * Gives compile-time byte offsets, each copied from the `at` member of a field in the wire
 * catalogue, so a field moved there moves here on the next build and a field renamed there stops
 * this header compiling.
 */
#pragma once
// The balances record's positions under their older names, for the account store and the test
// fixtures that fill records byte by byte. Every position is the catalogue's (WireCatalogue.h).
#include <cstddef>

#include "ClientLibrary/WireCatalogue.h"

namespace longshot::balances_layout {

namespace at = wire::balances;
// Before `::`, `at` is the namespace alias; after the dot it is the field's start, the only part
// carried over, so widths must come from the catalogue.
inline constexpr std::size_t kUsdAt = at::usd.at, kCrystalsAt = at::crystals.at, kXpAt = at::xp.at;
inline constexpr std::size_t kLevelAt = at::level.at;
inline constexpr std::size_t kEquippedGunAt = at::equippedGun.at;
inline constexpr std::size_t kEquippedCamoAt = at::equippedCamo.at;
inline constexpr std::size_t kCamoOwnedAt = at::camoOwned.at;
inline constexpr std::size_t kGunsOwnedAt = at::gunsOwned.at;
inline constexpr std::size_t kGunWearAt = at::gunWear.at;
inline constexpr std::size_t kGunUpgradesAt = at::gunUpgrades.at;
inline constexpr std::size_t kStaminaAt = at::stamina.at;
inline constexpr std::size_t kTimeToAddStaminaAt = at::timeToAddStamina.at;
inline constexpr std::size_t kSkillTacticsAt = at::skillTactics.at;
inline constexpr std::size_t kSkillMechanicsAt = at::skillMechanics.at;
inline constexpr std::size_t kSkillStealthAt = at::skillStealth.at;
// These read battleXP and battleMoney, separate catalogue fields from the xp and usd behind kXpAt
// and kUsdAt; don't interchange the pairs.
inline constexpr std::size_t kBattleXpAt = at::battleXP.at, kBattleMoneyAt = at::battleMoney.at;
inline constexpr std::size_t kBattleKillsAt = at::battleKills.at;
inline constexpr std::size_t kBattleShotsAt = at::battleShots.at;
inline constexpr std::size_t kBattleHeadShotsAt = at::battleHeadShots.at;
inline constexpr std::size_t kBattleAccuracyAt = at::battleAccuracy.at;
inline constexpr std::size_t kBattleAwardsAt = at::battleAwards.at;
// No record length is defined here, so don't size a buffer from this last offset.
inline constexpr std::size_t kTypeRewardAt = at::typeReward.at;

}  // namespace longshot::balances_layout
