// The whole policy on each of the three real levels, offline: it closes the help, finds a soldier,
// takes the scope, reads the distance and the wind, sets the dials from the gun's range tables
// and hits him as the display counts it (the hit number), at close, mid and long range, with a
// wind blowing across the field.
#include "OfflineLevel.h"
#include "app/bot/battle/BattlePolicy.h"
#include "battle/GUIControl.h"
#include "platform/prefs/PlayerPrefs.h"

namespace longshot::bot::test {
namespace {

class OfflinePolicyTest : public OfflineLevel, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        gunType = GetParam();
        OfflineLevel::SetUp();
    }
};

TEST_P(OfflinePolicyTest, ASkilledBotHitsAtEveryRange) {
    if (HasFatalFailure()) return;
    BattlePolicy policy(engine, *hands, {.skill = 1.0f}, 21);
    int mostWindOff = 0;
    int mostGravity = 0;
    Run(60 * 40, [&] {
        policy.Step();
        mostGravity = std::max(mostGravity, display->dialGravityInt);
        mostWindOff = std::max(mostWindOff, std::abs(display->dialWindInt - 18));
    });
    const BattleTally& tally = policy.tally();
    SCOPED_TRACE(::testing::Message() << "shots " << tally.shots << ", hits " << tally.hits
                                      << ", gravity " << mostGravity << ", wind " << mostWindOff);
    EXPECT_GE(tally.shots, 3);
    // Most shots hit; at long range the tables' whole clicks leave a wind of a fraction of a
    // click, a good part of a body's width out there, so about every third shot passes him.
    if (gunType < 2) {
        EXPECT_GE(tally.hits * 4, tally.shots * 3);
    } else {
        EXPECT_GE(tally.hits * 2, tally.shots);
    }
    // From mid range on the distances need gravity; at long range the wind too.
    if (gunType >= 1) {
        EXPECT_GT(mostGravity, 0);
    }
    if (gunType == 2) {
        EXPECT_GT(mostWindOff, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, OfflinePolicyTest, ::testing::Values(0, 1, 2));

// A worn-out gun misfires and jams: the bot waits out each repair behind its panel and fires on,
// and counts as shots only the presses that fired (the display's fire pause restarts at each).
class WornGunTest : public OfflineLevel {
protected:
    void SetUp() override {
        gunWear = 100;
        OfflineLevel::SetUp();
    }
};

TEST_F(WornGunTest, RepairsAreWaitedOutAndOnlyRealShotsCount) {
    if (HasFatalFailure()) return;
    BattlePolicy policy(engine, *hands, {.skill = 1.0f}, 5);
    int fired = 0, repairs = 0, firedAfterARepair = 0;
    float lastFire = display->timeLastFire;
    int lastRepair = 0;
    Run(60 * 60, [&] {
        policy.Step();
        if (display->timeLastFire < lastFire) {
            ++fired;
            if (repairs > 0) ++firedAfterARepair;
        }
        lastFire = display->timeLastFire;
        if (lastRepair == 0 && display->flIntRepair != 0) ++repairs;
        lastRepair = display->flIntRepair;
    });
    EXPECT_GE(repairs, 1);
    EXPECT_GE(firedAfterARepair, 1);
    EXPECT_EQ(policy.tally().shots, fired);
}

// A player with ten hits with the gun type gets the armour offer instead of the help: the body
// armour is bought first, then the helmet while the dollars last, and nothing without leave to
// spend. The offer then runs out by itself.
struct ArmourCase {
    int dollars;
    bool spend;
    bool body, helmet;
};

class ArmourOfferTest : public OfflineLevel, public ::testing::WithParamInterface<ArmourCase> {
protected:
    void SetUp() override {
        dollars = GetParam().dollars;
        PlayerPrefs::SetInt("hitsCount0", 10);
        OfflineLevel::SetUp();
    }
};

TEST_P(ArmourOfferTest, TheArmourIsBoughtWhileTheDollarsLast) {
    if (HasFatalFailure()) return;
    const ArmourCase& c = GetParam();
    ASSERT_TRUE(GameObject::Find("ArmorMenu")) << "the offer is up";
    BattlePolicy policy(engine, *hands, {.skill = 1.0f, .spend = c.spend}, 5);
    Run(60 * 7, [&] { policy.Step(); });
    EXPECT_EQ(display->flArmorBody, c.body);
    EXPECT_EQ(display->flArmorHelm, c.helmet);
    EXPECT_FALSE(GameObject::Find("ArmorMenu")) << "the offer has ended";
    EXPECT_FALSE(GameObject::Find("Help"));
}

INSTANTIATE_TEST_SUITE_P(Dollars, ArmourOfferTest,
                         ::testing::Values(ArmourCase{500, true, true, true},
                                           ArmourCase{120, true, true, false},
                                           ArmourCase{60, true, false, true},
                                           ArmourCase{500, false, false, false}));

}  // namespace
}  // namespace longshot::bot::test
