#pragma once
// The master's fixed game numbers: what the content bundle does not carry. The numbers the
// menus also show (prices, rewards, bonuses) live once in the content library, which the client
// links too; they are named here for the master's code.
#include <array>
#include <cstdint>

#include "menu/content/GameConstants.h"

namespace longshot::server {

// A new account.
inline constexpr std::uint32_t kStartDollars = 3000;
inline constexpr std::uint32_t kStartCrystals = 15;

// Stamina: a battle costs kStaminaPerBattle (taken when the room is formed, so a search that
// finds nothing costs nothing); one point comes back every kStaminaPointSeconds.
inline constexpr std::uint8_t kStaminaMax = 100;
inline constexpr std::uint8_t kStaminaPerBattle = 10;
inline constexpr std::int64_t kStaminaPointSeconds = 60;

// Shared with the menus.
using longshot::kCamoRentalBattles;
using longshot::kDailyRewardCrystals;
using longshot::kDailyRewardDollars;
using longshot::kSkillLevelPoints;
using longshot::kSkillTierCost;
using longshot::kStaminaCrystalPrice;
using longshot::kStaminaVideoPoints;

// Respawn wait handed to the game server and the client with every match.
inline constexpr std::uint8_t kRespawnSeconds = 10;

}  // namespace longshot::server
