/*
 * Builds a new account and converts between the account's fields and the fixed-size balances
 * record, which is both sent to the client and used as the stored form. Numbers wider than a byte
 * go in high byte first through the small Put and Get helpers. EncodeBalances and DecodeBalances
 * must agree on every offset and width, because a field handled by only one of them would not
 * survive storing and loading.
 */
#include "master/Account.h"

#include <algorithm>

#include "ClientLibrary/BalancesLayout.h"
#include "master/GameConstants.h"

namespace longshot::server {

using namespace balances_layout;

namespace {

// Too large a value is capped, since dropping its upper bits would turn a big balance into a small
// one: 0x1000000 is written as FF FF FF, not 00 00 00. 0x012345 becomes 01 23 45.
void Put24(BalancesRecord& r, std::size_t at, std::uint32_t v) {
    v = std::min(v, kMax24);
    r[at] = static_cast<std::uint8_t>(v >> 16);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
    r[at + 2] = static_cast<std::uint8_t>(v);
}
void Put16(BalancesRecord& r, std::size_t at, std::uint16_t v) {
    r[at] = static_cast<std::uint8_t>(v >> 8);
    r[at + 1] = static_cast<std::uint8_t>(v);
}
std::uint32_t Get24(const BalancesRecord& r, std::size_t at) {
    return (std::uint32_t{r[at]} << 16) | (std::uint32_t{r[at + 1]} << 8) | r[at + 2];
}
// The bytes are widened to int before the shift, so the high one is not lost: 01 and 02 give
// 0x0102, or 258.
std::uint16_t Get16(const BalancesRecord& r, std::size_t at) {
    return static_cast<std::uint16_t>((r[at] << 8) | r[at + 1]);
}

}  // namespace

Account NewAccount(std::string codeHash, std::string name, std::int64_t now) {
    Account a;
    a.codeHash = std::move(codeHash);
    a.name = std::move(name);
    a.usd = kStartDollars;
    a.crystals = kStartCrystals;
    for (int t = 0; t < 3; ++t) {
        // The two ones differ in meaning: here it is a mask with bit 0 set, below it is gun number
        // 0 plus one. A 0 in equippedGun would mean no gun, and MaySearch would refuse the player.
        a.gunsOwned[t] = 1;  // gun 0 of every range
        a.equippedGun[t] = 1;
    }
    a.stamina = kStaminaMax;
    a.staminaSince = now;
    return a;
}

BalancesRecord EncodeBalances(const Account& a, std::uint16_t timeToAddStamina) {
    // Zeroed first, so any byte that no line below fills travels as 0.
    BalancesRecord r{};
    Put24(r, kUsdAt, a.usd);
    Put24(r, kCrystalsAt, a.crystals);
    Put24(r, kXpAt, a.xp);
    r[kLevelAt] = a.level;
    for (int t = 0; t < 3; ++t) r[kEquippedGunAt + t] = a.equippedGun[t];
    r[kEquippedCamoAt] = a.equippedCamo;
    for (int c = 0; c < kCamoSlots; ++c) r[kCamoOwnedAt + c] = a.camoOwned[c];
    for (int t = 0; t < 3; ++t) r[kGunsOwnedAt + t] = a.gunsOwned[t];
    for (int i = 0; i < 21; ++i) r[kGunWearAt + i] = a.gunWear[i];
    // Each entry takes two bytes, hence the doubled index: gun 1 of type 1 is entry 8 and starts
    // 16 bytes into the block.
    for (int i = 0; i < 21; ++i) Put16(r, kGunUpgradesAt + 2 * i, a.gunUpgrades[i]);
    r[kStaminaAt] = a.stamina;
    // The one field that DecodeBalances does not read back, as it is true only for the moment of
    // sending.
    Put16(r, kTimeToAddStaminaAt, timeToAddStamina);
    r[kSkillTacticsAt] = a.skillTactics;
    r[kSkillMechanicsAt] = a.skillMechanics;
    r[kSkillStealthAt] = a.skillStealth;
    Put16(r, kBattleXpAt, a.battleXP);
    Put16(r, kBattleMoneyAt, a.battleMoney);
    r[kBattleKillsAt] = a.battleKills;
    r[kBattleShotsAt] = a.battleShots;
    r[kBattleHeadShotsAt] = a.battleHeadShots;
    r[kBattleAccuracyAt] = a.battleAccuracy;
    r[kBattleAwardsAt] = a.battleAwards;
    r[kTypeRewardAt] = a.typeReward;
    return r;
}

void DecodeBalances(const BalancesRecord& r, Account& a) {
    a.usd = Get24(r, kUsdAt);
    a.crystals = Get24(r, kCrystalsAt);
    a.xp = Get24(r, kXpAt);
    a.level = r[kLevelAt];
    for (int t = 0; t < 3; ++t) a.equippedGun[t] = r[kEquippedGunAt + t];
    a.equippedCamo = r[kEquippedCamoAt];
    for (int c = 0; c < kCamoSlots; ++c) a.camoOwned[c] = r[kCamoOwnedAt + c];
    for (int t = 0; t < 3; ++t) a.gunsOwned[t] = r[kGunsOwnedAt + t];
    for (int i = 0; i < 21; ++i) a.gunWear[i] = r[kGunWearAt + i];
    for (int i = 0; i < 21; ++i) a.gunUpgrades[i] = Get16(r, kGunUpgradesAt + 2 * i);
    a.stamina = r[kStaminaAt];
    a.skillTactics = r[kSkillTacticsAt];
    a.skillMechanics = r[kSkillMechanicsAt];
    a.skillStealth = r[kSkillStealthAt];
    a.battleXP = Get16(r, kBattleXpAt);
    a.battleMoney = Get16(r, kBattleMoneyAt);
    a.battleKills = r[kBattleKillsAt];
    a.battleShots = r[kBattleShotsAt];
    a.battleHeadShots = r[kBattleHeadShotsAt];
    a.battleAccuracy = r[kBattleAccuracyAt];
    a.battleAwards = r[kBattleAwardsAt];
    a.typeReward = r[kTypeRewardAt];
}

}  // namespace longshot::server
