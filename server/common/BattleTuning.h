#pragma once
// How the battles of a reference server are played: the bots' rules, and how a battle deviates
// from the game's rules for tests and operators.
#include <vector>

#include "common/BotRules.h"

namespace longshot::server {

// The bots' rules, and aids for tests and operators that make a battle repeatable or easy to
// follow. The defaults are the game's own rules.
struct BattleTuning {
    BotRules bots;
    // The firing position of each slot of a room (0 the first player), taken whenever it is
    // free (otherwise a random free one); a relocation then moves to the next free position
    // after the current one, in the level's order. Empty: random free positions.
    std::vector<int> spawnPositions;
    // The chance in percent that a bot's shot hits in every league, 0..100; below 0: the
    // league's odds of `bots`.
    int botHitPercent = -1;
    // Every player's shot is logged as it is settled ("Hit: ..." / "Miss: ...").
    bool logShots = false;
};

}  // namespace longshot::server
