// The lines a bot prints, which the soak parses: their exact shape.
#include "app/bot/BotReport.h"
#include "app/bot/PlayerDriver.h"

#include <gtest/gtest.h>

namespace longshot::bot {
namespace {

// Compares the battle and closing lines with literal text, checks that the process's resident
// memory can be read and is positive, and pins how BattleSeed depends on its two arguments.
TEST(BotReport, TheBattleAndClosingLinesHaveTheirFixedShape) {
    BattleLine line;
    line.battle = 3;
    line.gameType = 4;
    line.shots = 12;
    line.hits = 3;
    line.kills = 1;
    line.xp = 150;
    line.dollars = 420;
    line.seconds = 151.249;
    line.memoryKiB = 91234;
    // Deaths is left unset above, so its 0 comes from BattleLine's default, and 151.249 seconds
    // are printed with one decimal as 151.2.
    EXPECT_EQ(FormatBattleLine(line),
              "bot battle 3: game type 4, shots 12, hits 3, kills 1, deaths 0, xp 150, dollars "
              "420, seconds 151.2, memory 91234 KB");
    EXPECT_EQ(FormatDoneLine(3, {57, 57, 4}),
              "bot done: battles 3, requests sent 57, acknowledged 57, repeated 4");
    const std::optional<long> memory = ResidentMemoryKiB();
    ASSERT_TRUE(memory.has_value());
    EXPECT_GT(*memory, 0);
}

TEST(BotReport, BattleSeedsRepeatWithTheRunsSeedAndDifferPerBattle) {
    EXPECT_EQ(PlayerDriver::BattleSeed(56, 1), PlayerDriver::BattleSeed(56, 1));
    // Changing either argument alone must change the seed, here battle 1 to 2, then run seed 56 to
    // 57.
    EXPECT_NE(PlayerDriver::BattleSeed(56, 1), PlayerDriver::BattleSeed(56, 2));
    EXPECT_NE(PlayerDriver::BattleSeed(56, 1), PlayerDriver::BattleSeed(57, 1));
    EXPECT_NE(PlayerDriver::BattleSeed(56, 1), 0u);
}

}  // namespace
}  // namespace longshot::bot
