#include "platform/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <vector>

namespace longshot {
namespace {

std::vector<int> Draws(Random& random, int count, int min, int max) {
    std::vector<int> out;
    for (int i = 0; i < count; ++i) out.push_back(random.Range(min, max));
    return out;
}

TEST(Random, ASeedRepeatsItsDrawsAndReseedingStartsOver) {
    Random a(42), b(42), other(43);
    const auto first = Draws(a, 50, 1, 101);
    EXPECT_EQ(first, Draws(b, 50, 1, 101));
    EXPECT_NE(first, Draws(other, 50, 1, 101));
    a.Seed(42);
    EXPECT_EQ(first, Draws(a, 50, 1, 101));
}

// The misfire roll draws 1..100 and the damage spread 0..2r-1: both ends must come up, the
// excluded upper end never.
TEST(Random, IntegerRangeIsHalfOpenAndReachesBothEnds) {
    Random random(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const int n = random.Range(1, 101);
        ASSERT_GE(n, 1);
        ASSERT_LT(n, 101);
        seen.insert(n);
    }
    EXPECT_EQ(seen.size(), 100u);

    for (int n : Draws(random, 1000, -3, -1)) EXPECT_TRUE(n == -3 || n == -2) << n;
    for (int i = 0; i < 1000; ++i) {
        const int n = random.Range(INT_MIN, INT_MAX);
        EXPECT_LT(n, INT_MAX);
    }
}

// A damage spread of 0 (or a negative one) asks for n in [0, 0): it gives the lower end and
// leaves the sequence as it was, so the next roll is the one it would have been.
TEST(Random, EmptyRangeGivesItsLowerEndAndDrawsNothing) {
    Random a(5), b(5);
    EXPECT_EQ(a.Range(0, 0), 0);
    EXPECT_EQ(a.Range(10, -4), 10);
    EXPECT_EQ(a.Range(2.5f, 2.5f), 2.5f);
    EXPECT_EQ(Draws(a, 10, 0, 1000), Draws(b, 10, 0, 1000));
}

TEST(Random, FloatsStayInTheirHalfOpenRange) {
    Random random(9);
    float lowest = 1, highest = 0;
    for (int i = 0; i < 20000; ++i) {
        const float v = random.value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LT(v, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
        const float f = random.Range(-2.0f, 3.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 3.0f);
    }
    EXPECT_LT(lowest, 0.01f);
    EXPECT_GT(highest, 0.99f);
}

TEST(Random, DefaultGeneratorsAreSeededApart) {
    Random a;
    Random b;
    EXPECT_NE(Draws(a, 20, 0, 1 << 30), Draws(b, 20, 0, 1 << 30));
}

}  // namespace
}  // namespace longshot
