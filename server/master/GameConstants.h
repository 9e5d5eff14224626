#pragma once
// The master's fixed game numbers: what the content bundle does not carry.
#include <array>
#include <cstdint>

namespace longshot::server {

// A new account.
inline constexpr std::uint32_t kStartDollars = 3000;
inline constexpr std::uint32_t kStartCrystals = 15;

// Stamina: a battle costs kStaminaPerBattle (taken when the room is formed, so a search that
// finds nothing costs nothing); one point comes back every kStaminaPointSeconds.
inline constexpr std::uint8_t kStaminaMax = 100;
inline constexpr std::uint8_t kStaminaPerBattle = 10;
inline constexpr std::int64_t kStaminaPointSeconds = 60;
inline constexpr std::uint32_t kStaminaCrystalPrice = 10;  // buys a full bar
inline constexpr std::uint8_t kStaminaVideoPoints = 30;    // after a finished video

// Camouflage rentals last this many battles.
inline constexpr std::uint8_t kCamoRentalBattles = 10;

// Skill tiers 0..4 of a line cost these points; the running sums are the line's levels.
inline constexpr std::array<int, 5> kSkillTierCost = {1, 2, 3, 5, 7};
inline constexpr std::array<int, 5> kSkillLevelPoints = {1, 3, 6, 11, 18};

// The daily reward cycle, day 1..4 (index 0 is day 1).
inline constexpr std::array<std::uint32_t, 4> kDailyRewardDollars = {500, 750, 1000, 1500};
inline constexpr std::array<std::uint32_t, 4> kDailyRewardCrystals = {0, 0, 0, 5};

// Level-up bonuses (Settings): reaching level index N gives K1 + (N - 1) * K2.
inline constexpr std::uint32_t bonusUSDLevelK1 = 1000;
inline constexpr std::uint32_t bonusUSDLevelK2 = 100;
inline constexpr std::uint32_t bonusCrystalLevelK1 = 5;
inline constexpr std::uint32_t bonusCrystalLevelK2 = 0;

// Respawn wait handed to the game server and the client with every match.
inline constexpr std::uint8_t kRespawnSeconds = 10;

}  // namespace longshot::server
