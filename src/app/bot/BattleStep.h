#pragma once
// The battle's player: the battle policy where it is built, else the stand-in that only waits for
// the final table (StandInBattle.h).
#if __has_include("app/bot/battle/BattlePolicy.h")
#include "app/bot/battle/BattlePolicy.h"
namespace longshot::bot {
using BattleStep = BattlePolicy;
using BattleStepOptions = BattleOptions;
inline constexpr bool kBattleIsStandIn = false;
}  // namespace longshot::bot
#else
#include "app/bot/StandInBattle.h"
namespace longshot::bot {
using BattleStep = StandInBattle;
using BattleStepOptions = StandInOptions;
inline constexpr bool kBattleIsStandIn = true;
}  // namespace longshot::bot
#endif
