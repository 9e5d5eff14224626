// The bot's battle choices on plain values: the dials read from the range tables as the scope's
// device shows them, when to relocate, whether to buy the respawn or the armour.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/bot/battle/BattleChoices.h"
#include "app/bot/battle/RangeTable.h"

namespace longshot::bot {
namespace {

// The long-range starter gun's tables, as the device shows them.
constexpr const char* kDist = "Dist\n100\n200\n300\n400\n500\n600\n700\n800";
constexpr const char* kGrav = "Grav\n1\n3\n5\n8\n10\n12\n15\n18";
constexpr const char* kWind30 = "W30\n0\n1\n1\n2\n2\n3\n4\n4";
constexpr const char* kWind60 = "W60\n1\n1\n2\n3\n4\n5\n6\n8";
constexpr const char* kWind90 = "W90\n1\n2\n3\n4\n5\n6\n7\n9";

RangeTable LongRange() {
    auto table = ReadRangeTable(kDist, kGrav, kWind30, kWind60, kWind90);
    EXPECT_TRUE(table);
    return table.value_or(RangeTable{});
}

struct DialCase {
    float distance;
    float crossWind;  // the indicator: -1 full left .. 1 full right
    DialSetting expected;
};

TEST(RangeTableTest, TheDialsComeFromTheRowAndTheWindColumn) {
    const RangeTable table = LongRange();
    const DialCase cases[] = {
        {400, 0, {8, 18}},       // a row, no wind
        {400, 1, {8, 22}},       // full wind from the left carries right: the dial turns left
        {400, -1, {8, 14}},      // and from the right
        {400, 0.5f, {8, 20}},    // 30 degrees across
        {400, 0.866f, {8, 21}},  // 60 degrees across
        {400, 0.25f, {8, 19}},   // half way from no wind to the 30-degree column
        {400, 0.6f, {8, 20}},    // a little past 30 degrees: 2.27 clicks
        {450, 1, {9, 23}},       // half way between two rows: 9 and 4.5 clicks, rounded up
        {40, 0, {0, 18}},        // before the first row the clicks fall to none at the muzzle
        {60, 0, {1, 18}},       {900, 1, {18, 27}},  // beyond the last row the last row holds
        {400, 1.5f, {8, 22}},                        // the indicator is never more than full
        {0, 1, {0, 18}},
    };
    for (const DialCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.distance << " with wind " << c.crossWind);
        EXPECT_EQ(SettingFor(table, c.distance, c.crossWind), c.expected);
    }
}

TEST(RangeTableTest, TheDialsStayWithinTheirClicks) {
    auto table = ReadRangeTable("Dist\n100\n200", "Grav\n15\n30", "W30\n10\n25", "W60\n10\n25",
                                "W90\n10\n25");
    ASSERT_TRUE(table);
    EXPECT_EQ(SettingFor(*table, 200, 1), (DialSetting{20, 36}));
    EXPECT_EQ(SettingFor(*table, 200, -1), (DialSetting{20, 0}));
}

TEST(RangeTableTest, ATableThatCannotBeReadIsRefused) {
    struct Bad {
        const char* why;
        const char* dist;
        const char* grav;
    };
    const Bad cases[] = {
        {"a heading only", "Dist", "Grav"},
        {"columns of different lengths", "Dist\n100\n200", "Grav\n1"},
        {"a cell that is no number", "Dist\n100\nfar", "Grav\n1\n2"},
        {"distances out of order", "Dist\n200\n100", "Grav\n1\n2"},
        {"no text at all", "", ""},
    };
    for (const Bad& c : cases) {
        SCOPED_TRACE(c.why);
        const std::string rows = std::string(c.grav);
        EXPECT_FALSE(ReadRangeTable(c.dist, c.grav, rows, rows, rows));
    }
    // The device's own line ends and spaces are taken as they come.
    EXPECT_TRUE(
        ReadRangeTable("Dist\r\n 25 \r\n50\n", "Grav\n0\n1\n", "W\n0\n0", "W\n0\n0", "W\n0\n0"));
}

TEST(RangeTableTest, TheMeterIsReadInMetres) {
    EXPECT_EQ(ReadDistanceMeter("73m"), 73.0f);
    EXPECT_EQ(ReadDistanceMeter("730m"), 730.0f);
    EXPECT_EQ(ReadDistanceMeter("0m"), 0.0f);
    EXPECT_FALSE(ReadDistanceMeter("---"));
    EXPECT_FALSE(ReadDistanceMeter("m"));
    EXPECT_FALSE(ReadDistanceMeter("73"));
    EXPECT_FALSE(ReadDistanceMeter(""));
}

TEST(HitStreakTest, TwoHitsInARowCallForAMove) {
    struct Case {
        const char* shots;  // H a hit on us, M a shot that missed us, R we moved or came back
        bool relocate;
    };
    const Case cases[] = {
        {"", false},   {"H", false},   {"HH", true},   {"HMH", false},
        {"MHH", true}, {"HHR", false}, {"HRH", false}, {"HHH", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shots);
        HitStreak streak;
        for (const char* s = c.shots; *s; ++s) {
            if (*s == 'H') streak.Hit();
            if (*s == 'M') streak.Missed();
            if (*s == 'R') streak.Moved();
        }
        EXPECT_EQ(streak.relocate(), c.relocate);
    }
}

TEST(BattleChoicesTest, TheRespawnIsBoughtOnlyWhenAllowedAndCovered) {
    struct Case {
        bool spend;
        std::optional<int> crystals, price;
        RespawnChoice expected;
    };
    const Case cases[] = {
        {true, 5, 1, RespawnChoice::Buy},
        {true, 2, 2, RespawnChoice::Buy},
        {true, 1, 2, RespawnChoice::Wait},             // the second respawn costs more
        {false, 50, 1, RespawnChoice::Wait},           // not allowed to spend
        {true, std::nullopt, 1, RespawnChoice::Wait},  // the balance cannot be read
        {true, 5, std::nullopt, RespawnChoice::Wait},
        {true, 0, 0, RespawnChoice::Wait},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.spend << " " << c.crystals.value_or(-1) << " " << c.price.value_or(-1));
        EXPECT_EQ(ChooseRespawn(c.spend, c.crystals, c.price), c.expected);
    }
}

TEST(BattleChoicesTest, TheBodyArmourComesBeforeTheHelmet) {
    struct Case {
        bool spend;
        std::optional<int> dollars;
        bool body, helmet;
        ArmourChoice expected;
    };
    const Case cases[] = {
        {true, 500, false, false, ArmourChoice::Body},
        {true, 150, true, false, ArmourChoice::Helmet},
        {true, 99, false, false, ArmourChoice::Helmet},  // the helmet is all it can afford
        {true, 49, false, false, ArmourChoice::None},
        {true, 500, true, true, ArmourChoice::None},
        {false, 500, false, false, ArmourChoice::None},
        {true, std::nullopt, false, false, ArmourChoice::None},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.dollars.value_or(-1) << " " << c.body << c.helmet);
        EXPECT_EQ(ChooseArmour(c.spend, c.dollars, c.body, c.helmet), c.expected);
    }
    EXPECT_EQ(NumberIn("$ 1234"), 1234);
    EXPECT_EQ(NumberIn("7/8"), 7);
    EXPECT_FALSE(NumberIn("---"));
}

}  // namespace
}  // namespace longshot::bot
