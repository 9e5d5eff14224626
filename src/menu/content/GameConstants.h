#pragma once
// The game's fixed numbers that the client shows and the servers charge or credit: one place for
// both, so what a player is shown is what the servers take. What only the master needs (start
// balances, stamina per battle, the respawn wait) stays with the master.
#include <array>
#include <cstdint>

namespace longshot {

// The design's `Settings`. Level-up bonuses: reaching level index N (shown level N + 1) gives
// bonusUSDLevelK1 + (N - 1) * bonusUSDLevelK2 dollars, and the same with the crystal pair.
struct Settings {
    static constexpr int timeGame = 150;  // seconds of a battle
    static constexpr int timeStartGame = 15;
    static constexpr int bonusUSDLevelK1 = 1000;
    static constexpr int bonusUSDLevelK2 = 100;
    static constexpr int bonusCrystalLevelK1 = 5;
    static constexpr int bonusCrystalLevelK2 = 0;
};

// Skill tiers 0..4 of a line cost these points; the running sums are the line's levels 1..5.
inline constexpr int kSkillTiers = 5;
inline constexpr std::array<int, kSkillTiers> kSkillTierCost = {1, 2, 3, 5, 7};
inline constexpr std::array<int, kSkillTiers> kSkillLevelPoints = {1, 3, 6, 11, 18};

// The daily reward cycle, day 1..4 (index 0 is day 1).
inline constexpr int kDailyRewardDays = 4;
inline constexpr std::array<int, kDailyRewardDays> kDailyRewardDollars = {500, 750, 1000, 1500};
inline constexpr std::array<int, kDailyRewardDays> kDailyRewardCrystals = {0, 0, 0, 5};

// Stamina bought with crystals fills the bar; a finished rewarded video gives some points.
inline constexpr int kStaminaCrystalPrice = 10;
inline constexpr int kStaminaVideoPoints = 30;

// A camouflage rental lasts this many battles.
inline constexpr int kCamoRentalBattles = 10;

// The armour offered at the start of a battle, in dollars: shown by the display, charged by the
// game server.
inline constexpr int kBodyArmorPrice = 100;
inline constexpr int kHelmetPrice = 50;

}  // namespace longshot
