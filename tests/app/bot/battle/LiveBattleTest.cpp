// Whole battles played by the bot's policy against the reference server: it closes the help,
// finds the server's bots on the field, turns to them with drags, takes the scope, sets the
// dials, fires and hits, and leaves from the final table.
#include <algorithm>

#include "LiveBattle.h"
#include "battle/GUIControl.h"

namespace longshot::bot::test {
namespace {

using longshot::test::TestAddress;

TEST(LiveBattleTest, ASkilledBotHitsSetsTheDialsAndLeaves) {
    LiveBattle battle({.address = TestAddress("127.0.42.7"),
                       .battleSeconds = 40,
                       .botHitPercent = 0,
                       .spawnPositions = {2, 1, 3, 4, 5},
                       .policy = {.skill = 1.0f, .spend = true},
                       .seed = 7});
    ASSERT_EQ(battle.serverError(), "");
    int mostGravityClicks = 0;
    battle.Play([&](Engine&) {
        if (const GameObject* camera = GameObject::Find("Main Camera"))
            if (const auto* display = camera->GetComponent<GUIControl>())
                mostGravityClicks = std::max(mostGravityClicks, display->dialGravityInt);
    });
    ASSERT_TRUE(battle.enteredBattle());
    ASSERT_NE(battle.policy(), nullptr);
    const BattleTally& tally = battle.policy()->tally();
    EXPECT_TRUE(battle.backInTheMenu());
    EXPECT_GE(tally.shots, 1);
    EXPECT_GE(tally.hits, 1);
    EXPECT_LE(tally.hits, tally.shots);
    EXPECT_GT(mostGravityClicks, 0) << "the farther bots need a click of gravity";
    RecordProperty("shots", tally.shots);
    RecordProperty("hits", tally.hits);
    std::printf("shots %d, hits %d, kills %d, deaths %d\n", tally.shots, tally.hits, tally.kills,
                tally.deaths);
}

}  // namespace
}  // namespace longshot::bot::test
