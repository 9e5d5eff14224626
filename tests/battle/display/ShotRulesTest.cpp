// The numbers of a shot as tables over the drawn integers and the gun's figures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

#include "battle/ShotRules.h"
#include "platform/math/Random.h"

namespace longshot::ShotRules {
namespace {

// Over a = 1..100 the jams take a = 1..jamTo and the misfires a = jamTo+1..misfireTo.
TEST(ShotRules, MisfireAndJamRangesAtTheWearPoints) {
    struct Case {
        float wear;
        int jamTo, misfireTo;
    };
    for (const Case c : {Case{0.0f, 0, 0}, Case{0.29f, 0, 0}, Case{0.3f, 4, 4}, Case{0.5f, 6, 6},
                         Case{0.75f, 8, 12}, Case{1.0f, 9, 19}}) {
        SCOPED_TRACE(c.wear);
        for (int a = 1; a <= 100; ++a) {
            const int expected = a <= c.jamTo ? kJam : a <= c.misfireTo ? kMisfire : kShot;
            EXPECT_EQ(MissfireJammingOutcome(c.wear, a), expected) << "a = " << a;
        }
    }
}

// A gun without a wear limit is an unworn gun, not a division by zero.
TEST(ShotRules, WearFraction) {
    struct Case {
        int cur, max;
        float fraction;
    };
    for (const Case c : {Case{30, 100, 0.3f}, Case{75, 100, 0.75f}, Case{150, 100, 1.0f},
                         Case{0, 100, 0.0f}, Case{5, 0, 0.0f}, Case{0, 0, 0.0f}, Case{5, -3, 0.0f}})
        EXPECT_EQ(WearFraction(c.cur, c.max), c.fraction) << c.cur << "/" << c.max;
}

TEST(ShotRules, RangeKoffAtAndBetweenItsEnds) {
    struct Case {
        float f, start, end, koff, expected;
    };
    for (const Case c : {
             Case{50, 100, 300, 0.5f, 100},   // before the fall
             Case{100, 100, 300, 0.5f, 100},  // at its start
             Case{200, 100, 300, 0.5f, 75},   // half way
             Case{300, 100, 300, 0.5f, 50},   // at its end
             Case{310, 100, 300, 0.5f, 50},   // beyond
             // Equal ends: a step at that distance, never 0 / 0.
             Case{199, 200, 200, 0.5f, 100},
             Case{200, 200, 200, 0.5f, 100},
             Case{201, 200, 200, 0.5f, 50},
         }) {
        const float k = RangeKoff(c.f, c.start, c.end, c.koff);
        EXPECT_TRUE(std::isfinite(k));
        EXPECT_FLOAT_EQ(k, c.expected) << "f " << c.f << " start " << c.start << " end " << c.end;
    }
}

// The damage spread draws n in [0, 2 x trunc(spread)) from the component's generator: damage 40.5
// with a spread of 10.7 gives trunc(29.8 + n), every value from 29 to 48 and none other. None and
// a negative spread draw nothing and give the base damage, truncated.
TEST(ShotRules, DamageRollDrawsWithinTheSpread) {
    Random rnd(11), same(11);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
        const int n = same.Range(0, 20);
        const int damage = DamageRoll(40.5f, 10.7f, rnd);
        EXPECT_EQ(damage, 29 + n) << "draw " << i;
        seen.insert(damage);
    }
    EXPECT_EQ(seen.size(), 20u);
    EXPECT_EQ(*seen.begin(), 29);
    EXPECT_EQ(*seen.rbegin(), 48);

    struct Case {
        float spread;
        int damage;
    };
    for (const Case c : {Case{0.0f, 55}, Case{0.9f, 55}, Case{-5.0f, 55}}) {
        SCOPED_TRACE(c.spread);
        Random a(3), b(3);
        EXPECT_EQ(DamageRoll(55.9f, c.spread, a), c.damage);
        EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000)) << "nothing was drawn";
    }
}

// The report's bytes are clamped: -5 must not travel as 251, 300 not as 44.
TEST(ShotRules, ReportBytesClampInsteadOfWrapping) {
    EXPECT_EQ(DamageByte(300), 255);
    EXPECT_EQ(DamageByte(255), 255);
    EXPECT_EQ(DamageByte(41), 41);
    EXPECT_EQ(DamageByte(-5), 0);
    EXPECT_EQ(KoffRangeByte(87.9f), 87);
    EXPECT_EQ(KoffRangeByte(300), 255);
    EXPECT_EQ(KoffRangeByte(-5), 0);
    EXPECT_EQ(KoffRangeByte(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(TruncateToInt(1e30), INT_MAX);
    EXPECT_EQ(TruncateToInt(-2.9), -2);
}

TEST(ShotRules, ShownDamageForHeadAndBodyAgainstTheTargetsHitPoints) {
    struct Case {
        Area area;
        int total, targetHp, shown;
    };
    for (const Case c : {
             Case{Area::Head, 40, 25, 50},   // twice what the target had left
             Case{Area::Head, 10, 25, 20},   // twice the damage
             Case{Area::Body, 41, 25, 20},   // half, truncated
             Case{Area::Body, 41, 10, 10},   // capped by the hit points
             Case{Area::Other, 41, 10, 41},  // another part of a soldier: the whole damage
             Case{Area::Head, 300, 100, 200},
         })
        EXPECT_EQ(ShownDamage(c.area, c.total, c.targetHp), c.shown)
            << static_cast<int>(c.area) << " " << c.total << " " << c.targetHp;
    EXPECT_EQ(TotalDamage(75, 41), 30);
    EXPECT_EQ(AreaOfCollider("Head"), Area::Head);
    EXPECT_EQ(AreaOfCollider("Body"), Area::Body);
    EXPECT_EQ(AreaOfCollider("Leg"), Area::Other);
}

}  // namespace
}  // namespace longshot::ShotRules
