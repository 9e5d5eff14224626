#pragma once
// The player's balances as the master last sent them: money, experience, level, equipment,
// possessions, wear, upgrades, stamina, skills, the last battle and the daily reward. Read once,
// field by field, from the 128-byte record when it arrives; the menus and the battle read it on
// the main thread while the network thread may already be replacing it, so it is immutable and
// replaced whole (NetworkControl::inputDataBalances).
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "menu/content/ContentFiles.h"  // kGunTypes, kGunsPerType, kUpgradeLines

namespace longshot {

inline constexpr std::size_t kBalancesRecordSize = 128;
inline constexpr int kCamoCount = 10;  // camouflage slots the record carries

using BalancesBytes = std::array<std::uint8_t, kBalancesRecordSize>;

struct BalancesRecord {
    BalancesBytes bytes{};  // the record as received, for readers that take the bytes
    int usd = 0;            // dollars
    int crystals = 0;
    int xp = 0;     // total experience
    int level = 0;  // 0-based: shown, and compared with unlock levels, as level + 1
    std::array<int, kGunTypes> equippedGun{};  // per type, numbered from 1
    int equippedCamo = 0;
    std::array<int, kCamoCount> camoOwned{};  // battles left on each rental; 0 not rented
    std::array<int, kGunTypes> gunsOwned{};   // per type, bit g set: gun g owned
    std::array<std::array<int, kGunsPerType>, kGunTypes> gunWear{};  // 0: no wear
    // Per gun, bits 3k..3k+2 belong to upgrade line k.
    std::array<std::array<std::uint16_t, kGunsPerType>, kGunTypes> gunUpgrades{};
    int stamina = 0;           // 0..100; 0 blocks the match search
    int timeToAddStamina = 0;  // seconds until the next stamina point
    int skillTactics = 0;
    int skillMechanics = 0;
    int skillStealth = 0;
    int battleXP = 0;     // won in the last battle
    int battleMoney = 0;  // dollars won in the last battle
    int battleKills = 0;
    int battleShots = 0;
    int battleHeadShots = 0;
    int battleAccuracy = 0;
    int battleAwards = 0;  // bit 0 first blood, bit 1 leader, bit 2 magnate
    int typeReward = 0;    // daily reward day to show, 1..4; 0 none

    static BalancesRecord Read(std::span<const std::uint8_t, kBalancesRecordSize> record);

    // Lookups by index; an index out of range reads as nothing (0, false) rather than failing,
    // since the indexes often come from downloaded tables.
    int EquippedGun(int type) const;
    int CamoBattlesLeft(int camo) const;
    bool CamoAvailable(int camo) const;  // camouflage 0 is always available
    bool GunOwned(int type, int gun) const;
    int GunWear(int type, int gun) const;
    std::uint16_t GunUpgrades(int type, int gun) const;
    int UpgradeLevel(int type, int gun, int line) const;  // 0..3
    static int UpgradeLineLevel(std::uint16_t mask, int line);
    bool FirstBlood() const { return (battleAwards & 1) != 0; }
    bool Leader() const { return (battleAwards & 2) != 0; }
    bool Magnate() const { return (battleAwards & 4) != 0; }
};

}  // namespace longshot
