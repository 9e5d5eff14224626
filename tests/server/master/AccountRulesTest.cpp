// The balances record byte by byte, and the arithmetic rules behind the requests, without a
// network: repair prices, skill levels, level thresholds, the reward cycle's edges.
#include <gtest/gtest.h>

#include "master/Account.h"
#include "master/AccountRules.h"
#include "master/ContentRules.h"
#include "master/GameConstants.h"
#include "support/RepairPriceCases.h"

namespace longshot::server {
namespace {

// Checks the account arithmetic on plain structures. The record test fills an account, compares
// the encoded bytes with a table, then decodes and encodes again to show that nothing is lost; the
// rule tests feed edge values to the repair, skill, level and reward functions. The level and
// reward tests carry one account through several calls, so their money and crystals add up and the
// order of the calls is part of what is expected.
TEST(BalancesRecord, PutsEveryFieldAtItsByte) {
    Account a;
    a.usd = 10000;   // 00 27 10
    a.crystals = 5;  // 00 00 05
    a.xp = 0x010203;
    a.level = 9;
    a.equippedGun = {1, 7, 3};
    a.equippedCamo = 4;
    a.camoOwned[4] = 12;
    a.gunsOwned = {0x01, 0x41, 0x7F};
    // Guns are indexed seven to a group: 2/6 is index 20, and with wear starting at byte 27 it
    // lands on byte 47, the last before the upgrades.
    a.gunWear[GunIndex(2, 6)] = 99;
    // Upgrades take two bytes a gun from byte 48, high byte first: 1/2 is index 9, so it sits at
    // 66 and 67.
    a.gunUpgrades[GunIndex(1, 2)] = 0x4007;  // line 0 at level 3, line 4 at level 1
    a.stamina = 70;
    a.skillTactics = 3;
    a.skillMechanics = 6;
    a.skillStealth = 11;
    a.battleXP = 0x1234;
    a.battleMoney = 0x0456;
    a.battleKills = 2;
    a.battleShots = 20;
    a.battleHeadShots = 1;
    a.battleAccuracy = 45;
    a.battleAwards = 5;
    a.typeReward = 4;
    // The second argument is the time to add stamina, which goes to bytes 91 and 92; 247 fits in
    // the low one.
    const BalancesRecord r = EncodeBalances(a, 247);
    struct Byte {
        int at;
        std::uint8_t value;
        const char* field;
    };
    const Byte bytes[] = {
        {0, 0x00, "usd"},
        {1, 0x27, "usd"},
        {2, 0x10, "usd"},
        {3, 0x00, "crystals"},
        {4, 0x00, "crystals"},
        {5, 0x05, "crystals"},
        {6, 0x01, "xp"},
        {7, 0x02, "xp"},
        {8, 0x03, "xp"},
        {9, 9, "level"},
        {10, 1, "equippedGun 0"},
        {11, 7, "equippedGun 1"},
        {12, 3, "equippedGun 2"},
        {13, 4, "equippedCamo"},
        {18, 12, "camoOwned 4"},
        {24, 0x01, "gunsOwned 0"},
        {25, 0x41, "gunsOwned 1"},
        {26, 0x7F, "gunsOwned 2"},
        {47, 99, "gunWear 2/6"},
        {48 + 14 + 4, 0x40, "gunUpgrades 1/2 high"},
        {48 + 14 + 5, 0x07, "gunUpgrades 1/2 low"},
        {90, 70, "stamina"},
        {91, 0x00, "timeToAddStamina"},
        {92, 247, "timeToAddStamina"},
        {93, 3, "skillTactics"},
        {94, 6, "skillMechanics"},
        {95, 11, "skillStealth"},
        {99, 0x12, "battleXP"},
        {100, 0x34, "battleXP"},
        {101, 0x04, "battleMoney"},
        {102, 0x56, "battleMoney"},
        {103, 2, "battleKills"},
        {104, 20, "battleShots"},
        {105, 1, "battleHeadShots"},
        {106, 45, "battleAccuracy"},
        {107, 5, "battleAwards"},
        {108, 4, "typeReward"},
    };
    int nonZero = 0;
    for (const Byte& b : bytes) {
        EXPECT_EQ(r[b.at], b.value) << "byte " << b.at << " (" << b.field << ")";
        // Entries expected to be 0 add to neither count, so the totals agree only if no byte
        // outside the table is set.
        nonZero += b.value != 0;
    }
    int nonZeroInRecord = 0;
    for (std::uint8_t v : r) nonZeroInRecord += v != 0;
    EXPECT_EQ(nonZeroInRecord, nonZero) << "a field landed on a byte it does not own";
    Account back;
    DecodeBalances(r, back);
    // The time is passed in again because it is an argument of the encoder; the other fields have
    // to survive the decoding for the records to match.
    EXPECT_EQ(EncodeBalances(back, 247), r);
}

TEST(BalancesRecord, SaturatesAt24Bits) {
    Account a;
    a.usd = 0x1FFFFFF;
    const BalancesRecord r = EncodeBalances(a, 0);
    EXPECT_EQ(r[0], 0xFF);
    EXPECT_EQ(r[1], 0xFF);
    EXPECT_EQ(r[2], 0xFF);
}

// The repair takes the worked price, and a purse one short of it is refused.
TEST(AccountRules, RepairChargesTheRepairPrice) {
    for (const test::RepairPriceCase& c : test::kRepairPriceCases) {
        SCOPED_TRACE(testing::Message() << c.wear << "/" << c.maximumWear << " of " << c.price);
        ContentRecords records;
        records.weapons[1][2].emplace();
        records.weapons[1][2]->price = c.price;
        records.weapons[1][2]->maximumWear = c.maximumWear;
        const ContentRules rules(std::move(records));
        Account a;
        a.gunsOwned[1] = 0b100;
        a.gunWear[GunIndex(1, 2)] = static_cast<std::uint8_t>(c.wear);
        a.usd = static_cast<std::uint32_t>(c.expected - 1);
        EXPECT_EQ(RepairWeapon(a, rules, 1, 2), Outcome::CannotAfford);
        a.usd = static_cast<std::uint32_t>(c.expected + 7);
        ASSERT_EQ(RepairWeapon(a, rules, 1, 2), Outcome::Applied);
        EXPECT_EQ(a.usd, 7u);
        EXPECT_EQ(a.gunWear[GunIndex(1, 2)], 0);
    }
}

TEST(AccountRules, SkillLevelsAreTheRunningSumsOfTheTierCosts) {
    // The levels begin at 1, 3, 6, 11 and 18 points, so the tiers cost 1, 2, 3, 5 and 7. The
    // inputs sit on both sides of most steps, and 40 points still give level 5.
    const int points[] = {0, 1, 2, 3, 5, 6, 10, 11, 17, 18, 40};
    const int levels[] = {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(SkillLevel(points[i]), levels[i]) << points[i] << " points";
}

TEST(AccountRules, LevelIndexCountsThePassedThresholds) {
    ContentRecords records;
    records.levels.LevelXP = {{100, 2}, {250, 3}, {500, 4}};
    const ContentRules rules(std::move(records));
    const std::uint32_t xp[] = {0, 99, 100, 249, 250, 499};
    const int index[] = {0, 0, 1, 1, 2, 2};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LevelIndexFor(rules, xp[i]), index[i]) << xp[i];
    // Two levels at once pay both bonuses: index 1 (1000 $, 5) and index 2 (1100 $, 5).
    Account a;
    AddExperience(a, rules, 260);
    EXPECT_EQ(a.level, 2);
    EXPECT_EQ(a.usd, 2100u);
    EXPECT_EQ(a.crystals, 10u);
    // Never at or past the last threshold.
    AddExperience(a, rules, 10000);
    EXPECT_EQ(a.xp, 499u);
    EXPECT_EQ(a.level, 2);
}

TEST(AccountRules, DailyRewardCycle) {
    Account a;
    EXPECT_TRUE(GrantDailyReward(a, 100));
    EXPECT_EQ(a.typeReward, 1);
    EXPECT_FALSE(GrantDailyReward(a, 100));
    EXPECT_FALSE(GrantDailyReward(a, 99)) << "a day already past pays nothing";
    for (int day = 2; day <= 4; ++day) {
        // The loop runs over days 101 to 103, each directly after the last paid one, so the reward
        // type climbs by one a day.
        EXPECT_TRUE(GrantDailyReward(a, 99 + day));
        EXPECT_EQ(a.typeReward, day);
    }
    EXPECT_TRUE(GrantDailyReward(a, 104));
    EXPECT_EQ(a.typeReward, 1) << "after day 4 the cycle starts again";
    // Day 105 was left out, so 106 does not follow the last paid day, 104.
    EXPECT_TRUE(GrantDailyReward(a, 106));
    EXPECT_EQ(a.typeReward, 1) << "a missed day starts the cycle again";
    // Six grants are paid, 4750 in all; the two refused calls add nothing.
    EXPECT_EQ(a.usd, 500u + 750 + 1000 + 1500 + 500 + 500);
    EXPECT_EQ(a.crystals, 5u);
}

}  // namespace
}  // namespace longshot::server
