// Whole battles played by the bot's policy against the reference server: it closes the help,
// finds the server's bots on the field, turns to them with drags, takes the scope, sets the
// dials, fires and hits, relocates when hit twice, buys its respawns, and leaves from the final
// table.
#include <algorithm>
#include <cstdio>

#include "LiveBattle.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"

namespace longshot::bot::test {
namespace {

using longshot::test::TestAddress;

// What the test sees of the battle (not the bot): the dial, and where the player stands.
struct Watched {
    int mostGravityClicks = 0;
    int relocations = 0;  // moved to another position while in play
    int falls = 0;        // put out of play
    int lastStatus = 0;
    int lastPosition = -1;

    void Look() {
        const GameObject* camera = GameObject::Find("Main Camera");
        if (!camera) return;
        if (const auto* display = camera->GetComponent<GUIControl>())
            mostGravityClicks = std::max(mostGravityClicks, display->dialGravityInt);
        const auto* game = camera->GetComponent<GameControl>();
        if (!game) return;
        if (lastStatus == 1 && game->inGameStatus == 0) ++falls;
        if (lastStatus == 1 && game->inGameStatus == 1 && game->positionInLevel != lastPosition)
            ++relocations;
        lastStatus = game->inGameStatus;
        lastPosition = game->positionInLevel;
    }
};

void Print(const char* name, const BattleTally& tally) {
    std::printf("%s: shots %d, hits %d, kills %d, deaths %d\n", name, tally.shots, tally.hits,
                tally.kills, tally.deaths);
}

// The bots never hit; the player stands at position 2 with the bots at 1, 3, 4 and 5, 23 to 90
// units away, so all but the nearest need a click of gravity.
TEST(LiveBattleTest, ASkilledBotHitsSetsTheDialsAndLeaves) {
    LiveBattle battle({.address = TestAddress("127.0.42.7"),
                       .botHitPercent = 0,
                       .spawnPositions = {2, 1, 3, 4, 5},
                       .policy = {.skill = 1.0f, .spend = true},
                       .seed = 7});
    ASSERT_EQ(battle.serverError(), "");
    Watched watched;
    battle.Play([&](Engine&) { watched.Look(); });
    ASSERT_TRUE(battle.enteredBattle());
    ASSERT_NE(battle.policy(), nullptr);
    const BattleTally& tally = battle.policy()->tally();
    Print("skill 1", tally);
    EXPECT_TRUE(battle.backInTheMenu());
    EXPECT_GE(tally.shots, 1);
    EXPECT_GE(tally.hits, 1);
    // Most shots at close range hit at full skill.
    EXPECT_GE(tally.hits * 4, tally.shots * 3);
    EXPECT_GT(watched.mostGravityClicks, 0);
    EXPECT_EQ(tally.deaths, 0);
}

// The bots always hit: two hits in a row send the player to another position, the third or
// fourth puts him out of play, and a new account's crystals buy the respawns. A bot of skill 0.7
// both hits and misses.
TEST(LiveBattleTest, AnAverageBotUnderFireRelocatesRespawnsAndMissesSometimes) {
    LiveBattle battle({.address = TestAddress("127.0.42.8"),
                       .botHitPercent = 100,
                       .spawnPositions = {2, 1, 3, 4, 5},
                       .policy = {.skill = 0.7f, .spend = true},
                       .seed = 11});
    ASSERT_EQ(battle.serverError(), "");
    Watched watched;
    battle.Play([&](Engine&) { watched.Look(); });
    ASSERT_NE(battle.policy(), nullptr);
    const BattleTally& tally = battle.policy()->tally();
    Print("skill 0.7", tally);
    EXPECT_TRUE(battle.backInTheMenu());
    EXPECT_GE(watched.relocations, 1);
    EXPECT_GE(watched.falls, 1);
    EXPECT_EQ(tally.deaths, watched.falls);
    EXPECT_GT(tally.hits, 0);
    EXPECT_LT(tally.hits, tally.shots);
}

}  // namespace
}  // namespace longshot::bot::test
