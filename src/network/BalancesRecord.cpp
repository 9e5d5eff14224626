/*
 * Decodes the balances record once into plain fields, which the lookups then answer from. Read
 * keeps a copy of the raw bytes and takes each field from its place in the wire catalogue. The
 * lookups check their indexes before touching an array, and the upgrade level is worked out on
 * demand from the gun's stored mask.
 */
#include "network/BalancesRecord.h"

#include <algorithm>
#include <bit>

#include "ClientLibrary/WireCatalogue.h"

namespace longshot {

namespace {

constexpr int kUpgradeBitsPerLine = 3;

bool IsGun(int type, int gun) {
    return type >= 0 && type < kGunTypes && gun >= 0 && gun < kGunsPerType;
}

}  // namespace

BalancesRecord BalancesRecord::Read(std::span<const std::uint8_t, kBalancesRecordSize> record) {
    namespace layout = wire::balances;
    // The wire layout and the arrays here are sized separately, so a mismatch stops the build
    // instead of shifting fields.
    static_assert(layout::kRecordSize == kBalancesRecordSize);
    static_assert(layout::equippedGun.count == kGunTypes && layout::camoOwned.count == kCamoCount);
    static_assert(layout::gunWear.count == kGunTypes * kGunsPerType);
    constexpr std::size_t kTypes = kGunTypes, kGuns = kGunsPerType, kCamos = kCamoCount;
    const wire::Reader in(record);
    auto read = [&](wire::Field f) { return static_cast<int>(in.U(f)); };
    BalancesRecord r;
    std::copy(record.begin(), record.end(), r.bytes.begin());
    r.usd = read(layout::usd);
    r.crystals = read(layout::crystals);
    r.xp = read(layout::xp);
    r.level = read(layout::level);
    for (std::size_t type = 0; type < kTypes; ++type)
        r.equippedGun[type] = read(layout::equippedGun[type]);
    r.equippedCamo = read(layout::equippedCamo);
    for (std::size_t c = 0; c < kCamos; ++c) r.camoOwned[c] = read(layout::camoOwned[c]);
    for (std::size_t type = 0; type < kTypes; ++type) {
        r.gunsOwned[type] = read(layout::gunsOwned[type]);
        for (std::size_t gun = 0; gun < kGuns; ++gun) {
            // The wire lists guns in one run, type after type: gun 2 of type 1 is item
            // kGunsPerType + 2.
            const std::size_t item = kGuns * type + gun;
            r.gunWear[type][gun] = read(layout::gunWear[item]);
            r.gunUpgrades[type][gun] = static_cast<std::uint16_t>(read(layout::gunUpgrades[item]));
        }
    }
    r.stamina = read(layout::stamina);
    r.timeToAddStamina = read(layout::timeToAddStamina);
    r.skillTactics = read(layout::skillTactics);
    r.skillMechanics = read(layout::skillMechanics);
    r.skillStealth = read(layout::skillStealth);
    r.battleXP = read(layout::battleXP);
    r.battleMoney = read(layout::battleMoney);
    r.battleKills = read(layout::battleKills);
    r.battleShots = read(layout::battleShots);
    r.battleHeadShots = read(layout::battleHeadShots);
    r.battleAccuracy = read(layout::battleAccuracy);
    r.battleAwards = read(layout::battleAwards);
    r.typeReward = read(layout::typeReward);
    return r;
}

// The result counts guns from 1, while the other lookups count them from 0, so subtract 1 before
// passing it on.
int BalancesRecord::EquippedGun(int type) const {
    return type >= 0 && type < kGunTypes ? equippedGun[type] : 0;
}

int BalancesRecord::CamoBattlesLeft(int camo) const {
    return camo >= 0 && camo < kCamoCount ? camoOwned[camo] : 0;
}

bool BalancesRecord::CamoAvailable(int camo) const {
    return camo == 0 || CamoBattlesLeft(camo) > 0;
}

bool BalancesRecord::GunOwned(int type, int gun) const {
    // IsGun runs first, keeping the index and the shift in range. A mask of 5 (binary 101) means
    // guns 0 and 2 are owned.
    return IsGun(type, gun) && (gunsOwned[type] >> gun & 1) != 0;
}

int BalancesRecord::GunWear(int type, int gun) const {
    return IsGun(type, gun) ? gunWear[type][gun] : 0;
}

std::uint16_t BalancesRecord::GunUpgrades(int type, int gun) const {
    return IsGun(type, gun) ? gunUpgrades[type][gun] : 0;
}

int BalancesRecord::UpgradeLevel(int type, int gun, int line) const {
    return UpgradeLineLevel(GunUpgrades(type, gun), line);
}

int BalancesRecord::UpgradeLineLevel(std::uint16_t mask, int line) {
    if (line < 0 || line >= kUpgradeLines) return 0;
    const unsigned lineBits = (mask >> (kUpgradeBitsPerLine * line)) & 0b111u;
    return std::popcount(lineBits);
}

}  // namespace longshot
