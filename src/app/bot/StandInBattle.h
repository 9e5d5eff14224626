#pragma once
// The battle played by doing nothing: the bot waits in the battle until the final table is shown
// and presses its MENU. It stands in for the battle policy (app/bot/battle) where that is not
// built, so the menu round can be played and tested on its own; BattleStep.h picks it.
#include "app/bot/BotHands.h"
#include "platform/engine/Engine.h"

#include <cstdint>

namespace longshot::bot {

struct StandInTally {
    int shots = 0;
    int hits = 0;
    int kills = 0;
    int deaths = 0;
};

struct StandInOptions {
    float skill = 0.7f;
    bool spend = true;
};

class StandInBattle {
public:
    StandInBattle(Engine& engine, BotHands& hands, StandInOptions options, std::uint32_t seed);
    void Step();
    bool left() const { return left_; }
    const StandInTally& tally() const { return tally_; }

private:
    Engine& engine_;
    BotHands& hands_;
    StandInTally tally_;
    bool left_ = false;
};

}  // namespace longshot::bot
