/*
 * Works out repair, upgrade, camouflage, skill and level-up figures from the arguments and fixed
 * tables alone, keeping nothing between calls.
 */
#include "menu/content/StorePrices.h"

#include <algorithm>

#include "menu/content/GameConstants.h"

namespace longshot {

std::int32_t RepairPrice(std::int32_t wear, std::int32_t maximumWear, std::int32_t price) {
    if (wear < maximumWear) {
        const float share = static_cast<float>(wear) / static_cast<float>(maximumWear) * 0.5f *
                            static_cast<float>(price);
        // Truncation can reach 0: wear 1 of 100 at price 150 gives 0.75, which is cut to 0 and
        // raised to 1.
        return std::max(static_cast<std::int32_t>(share), 1);
    }
    // With wear from 0 up, a maximumWear of 0 lands here, so the division above gets no zero
    // divisor.
    return price / 2;
}

const UpdateType& UpgradeEntry(const JsonWeapon& weapon, int line, int level) {
    const UpdateLevel& l = level == 1   ? weapon.UPDATE.LEVEL1
                           : level == 2 ? weapon.UPDATE.LEVEL2
                                        : weapon.UPDATE.LEVEL3;
    switch (line) {
        case 0:
            return l.STOCK;
        case 1:
            return l.TRIGGER;
        case 2:
            return l.MAGAZINE;
        case 3:
            return l.SCOPE;
        default:
            return l.BARREL;
    }
}

CamoPrice PriceOfCamo(const JsonCamo& camo) {
    // Dollars win when both prices are set.
    if (camo.price != 0) return {false, camo.price};
    return {true, camo.priceCrystal};
}

int SkillLevel(int points) {
    // Counts thresholds reached from the lowest up; the tier bound is tested first so the index
    // stays inside the table.
    int level = 0;
    while (level < kSkillTiers && points >= kSkillLevelPoints[level]) ++level;
    return level;
}

int SkillTierCost(int tier) {
    return tier >= 0 && tier < kSkillTiers ? kSkillTierCost[tier] : 0;
}

int LevelUpDollars(int levelIndex) {
    // Index 1 earns K1 alone, index 3 earns K1 + 2 * K2.
    return Settings::bonusUSDLevelK1 + (levelIndex - 1) * Settings::bonusUSDLevelK2;
}

int LevelUpCrystals(int levelIndex) {
    return Settings::bonusCrystalLevelK1 + (levelIndex - 1) * Settings::bonusCrystalLevelK2;
}

}  // namespace longshot
