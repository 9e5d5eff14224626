#pragma once
// The arithmetic of prices and levels shared by the menus, which show it, and the master, which
// charges by it.
#include <cstdint>

#include "menu/content/JsonCamo.h"
#include "menu/content/JsonWeapon.h"

namespace longshot {

// w / m * 0.5 * p in single precision from left to right, truncated toward zero, at least 1;
// p / 2 (integer division) once the gun is fully worn (w >= m).
std::int32_t RepairPrice(std::int32_t wear, std::int32_t maximumWear, std::int32_t price);

// The entry of upgrade line `line` (0 STOCK .. 4 BARREL) at `level` (1..3) of a gun; a line or a
// level outside those reads as the barrel or level 3, so callers check their ranges first.
const UpdateType& UpgradeEntry(const JsonWeapon& weapon, int line, int level);
// The next level of a line standing at `currentLevel` (0..2) is bought with crystals only when
// it is the third; levels 1 and 2 cost dollars.
inline bool UpgradePaidInCrystals(int currentLevel) { return currentLevel == 2; }

// Camouflages are priced in dollars when `price` is not 0, else in crystals.
struct CamoPrice {
    bool crystals = false;
    std::int32_t amount = 0;
};
CamoPrice PriceOfCamo(const JsonCamo& camo);

// Points spent in a skill line -> its level 0..5 (tiers are bought in order).
int SkillLevel(int points);
// The points tier 0..4 costs; 0 for any other tier.
int SkillTierCost(int tier);

// The dollars and crystals of reaching level index `levelIndex` (1 for shown level 2).
int LevelUpDollars(int levelIndex);
int LevelUpCrystals(int levelIndex);

}  // namespace longshot
