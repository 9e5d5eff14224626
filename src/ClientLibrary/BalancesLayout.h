#pragma once
// Where each field stands in the 128-byte balances record that follows the message id of the
// master's balances frame: written once here for the master that fills it and the client that
// reads it. Multi-byte fields are big-endian.
#include <cstddef>

namespace longshot::balances_layout {

inline constexpr std::size_t kUsdAt = 0, kCrystalsAt = 3, kXpAt = 6;  // 24 bits each
inline constexpr std::size_t kLevelAt = 9;
inline constexpr std::size_t kEquippedGunAt = 10;  // one byte per gun type
inline constexpr std::size_t kEquippedCamoAt = 13;
inline constexpr std::size_t kCamoOwnedAt = 14;    // one byte per camouflage slot, ten slots
inline constexpr std::size_t kGunsOwnedAt = 24;    // one bit mask per gun type
inline constexpr std::size_t kGunWearAt = 27;      // one byte per gun, type by type
inline constexpr std::size_t kGunUpgradesAt = 48;  // 16 bits per gun, type by type
inline constexpr std::size_t kStaminaAt = 90, kTimeToAddStaminaAt = 91;  // the latter 16 bits
inline constexpr std::size_t kSkillTacticsAt = 93, kSkillMechanicsAt = 94, kSkillStealthAt = 95;
inline constexpr std::size_t kBattleXpAt = 99, kBattleMoneyAt = 101;  // 16 bits each
inline constexpr std::size_t kBattleKillsAt = 103, kBattleShotsAt = 104, kBattleHeadShotsAt = 105;
inline constexpr std::size_t kBattleAccuracyAt = 106, kBattleAwardsAt = 107, kTypeRewardAt = 108;

}  // namespace longshot::balances_layout
