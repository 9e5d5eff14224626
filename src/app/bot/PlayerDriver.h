#pragma once
// The bot player (longshot --bot): at the end of each frame (the FrameEnd hook, as the automation
// driver) it looks at the finished frame and plays: a menu round in the menu scene (MenuRound),
// the battle policy in a battle scene (battle/BattlePolicy.h). Everything it does goes through BotHands,
// as a person's touches would. After each battle, once the menu shows the results, it prints the
// battle's line; after the battles asked for it asks the application to quit.
// Main thread only.
#include "app/bot/BotHands.h"
#include "app/bot/BotReport.h"
#include "app/bot/MenuChoices.h"
#include "app/bot/MenuRound.h"
#include "app/bot/battle/BattlePolicy.h"
#include "platform/engine/Engine.h"

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>

namespace longshot::bot {

struct PlayerOptions {
    Spend spend = Spend::All;
    int gameType = -1;    // below 0: the highest unlocked
    int battles = 0;      // 0: until stopped
    float skill = 0.7f;
    std::uint32_t seed = 0;  // the run's battle seed; 0: the policy's draws are seeded by the clock
};

class PlayerDriver {
public:
    // out receives the battle lines and the closing line.
    PlayerDriver(Engine& engine, PlayerOptions options, std::ostream& out);
    ~PlayerDriver();
    PlayerDriver(const PlayerDriver&) = delete;
    PlayerDriver& operator=(const PlayerDriver&) = delete;

    int battlesDone() const { return battlesDone_; }
    // Writes the closing line (the battles and the client's request counts).
    void Finish();

    // The seed of battle `battle` (from 1): derived from the run's seed so each battle draws
    // differently yet every run with that seed repeats them; from the clock for seed 0.
    static std::uint32_t BattleSeed(std::uint32_t runSeed, int battle);

private:
    void OnFrameEnd();
    void OnMenu();
    void OnBattle();

    Engine& engine_;
    PlayerOptions options_;
    std::ostream& out_;
    BotHands hands_;
    Engine::HookId frameEndHook_ = 0;
    std::unique_ptr<MenuRound> round_;
    std::unique_ptr<BattlePolicy> battle_;
    int battlesDone_ = 0;
    int gameType_ = 0;  // of the battle being played
    double battleSince_ = 0;
    // A battle has ended; its line waits for the results.
    struct Finished {
        int shots = 0, hits = 0, kills = 0, deaths = 0;
        double seconds = 0;
    };
    std::optional<Finished> finished_;
    bool quitting_ = false;
    RequestCounts requests_;  // the client's, as of the last frame
};

}  // namespace longshot::bot
