/*
 * Turns the master's fixed-layout record into named integers once, then answers index lookups from
 * them. Read fills the fields at the offsets of BalancesLayout.h and keeps the raw bytes beside
 * them. The lookups check their indexes before touching an array, and the upgrade lookups build on
 * each other: gun to mask, mask and line to level.
 */
#include "network/BalancesRecord.h"

#include <algorithm>
#include <bit>

#include "ClientLibrary/BalancesLayout.h"
#include "network/ReceivedBytes.h"

namespace longshot {

namespace {

using namespace balances_layout;

constexpr int kUpgradeBitsPerLine = 3;

// Both indexes count from 0 here, whereas equippedGun holds numbers from 1, so an equipped number
// is one too high for the gun lookups.
bool IsGun(int type, int gun) {
    return type >= 0 && type < kGunTypes && gun >= 0 && gun < kGunsPerType;
}

}  // namespace

BalancesRecord BalancesRecord::Read(std::span<const std::uint8_t, kBalancesRecordSize> record) {
    using namespace received;
    BalancesRecord r;
    std::copy(record.begin(), record.end(), r.bytes.begin());
    r.usd = U24(record, kUsdAt);
    r.crystals = U24(record, kCrystalsAt);
    r.xp = U24(record, kXpAt);
    r.level = Byte(record, kLevelAt);
    for (int type = 0; type < kGunTypes; ++type)
        r.equippedGun[type] = Byte(record, kEquippedGunAt + type);
    r.equippedCamo = Byte(record, kEquippedCamoAt);
    for (int c = 0; c < kCamoCount; ++c) r.camoOwned[c] = Byte(record, kCamoOwnedAt + c);
    for (int type = 0; type < kGunTypes; ++type) {
        r.gunsOwned[type] = Byte(record, kGunsOwnedAt + type);
        for (int gun = 0; gun < kGunsPerType; ++gun) {
            // Wear is one byte per gun, stored type after type: gun 2 of type 1 sits kGunsPerType
            // + 2 bytes into the block.
            r.gunWear[type][gun] = Byte(record, kGunWearAt + kGunsPerType * type + gun);
            // Upgrade masks take two bytes per gun, hence the doubled strides.
            r.gunUpgrades[type][gun] = static_cast<std::uint16_t>(
                U16(record, kGunUpgradesAt + 2 * kGunsPerType * type + 2 * gun));
        }
    }
    r.stamina = Byte(record, kStaminaAt);
    r.timeToAddStamina = U16(record, kTimeToAddStaminaAt);
    r.skillTactics = Byte(record, kSkillTacticsAt);
    r.skillMechanics = Byte(record, kSkillMechanicsAt);
    r.skillStealth = Byte(record, kSkillStealthAt);
    r.battleXP = U16(record, kBattleXpAt);
    r.battleMoney = U16(record, kBattleMoneyAt);
    r.battleKills = Byte(record, kBattleKillsAt);
    r.battleShots = Byte(record, kBattleShotsAt);
    r.battleHeadShots = Byte(record, kBattleHeadShotsAt);
    r.battleAccuracy = Byte(record, kBattleAccuracyAt);
    r.battleAwards = Byte(record, kBattleAwardsAt);
    r.typeReward = Byte(record, kTypeRewardAt);
    return r;
}

int BalancesRecord::EquippedGun(int type) const {
    return type >= 0 && type < kGunTypes ? equippedGun[type] : 0;
}

int BalancesRecord::CamoBattlesLeft(int camo) const {
    return camo >= 0 && camo < kCamoCount ? camoOwned[camo] : 0;
}

bool BalancesRecord::CamoAvailable(int camo) const {
    // Slot 0 is accepted before its count is looked at, so a 0 there does not matter.
    return camo == 0 || CamoBattlesLeft(camo) > 0;
}

bool BalancesRecord::GunOwned(int type, int gun) const {
    // The shift binds tighter than the mask: owned bits 0b101 give gun 2 as owned and gun 1 as
    // not. IsGun comes first, which keeps the shift count in range.
    return IsGun(type, gun) && (gunsOwned[type] >> gun & 1) != 0;
}

int BalancesRecord::GunWear(int type, int gun) const {
    return IsGun(type, gun) ? gunWear[type][gun] : 0;
}

std::uint16_t BalancesRecord::GunUpgrades(int type, int gun) const {
    return IsGun(type, gun) ? gunUpgrades[type][gun] : 0;
}

int BalancesRecord::UpgradeLevel(int type, int gun, int line) const {
    // An unknown gun yields mask 0 and so level 0.
    return UpgradeLineLevel(GunUpgrades(type, gun), line);
}

int BalancesRecord::UpgradeLineLevel(std::uint16_t mask, int line) {
    if (line < 0 || line >= kUpgradeLines) return 0;
    const unsigned lineBits = (mask >> (kUpgradeBitsPerLine * line)) & 0b111u;
    return std::popcount(lineBits);
}

}  // namespace longshot
