// The per-second rates from readings of the counters: over the last second as of the newest
// reading, over the shorter history at the start, starting again when the counts or the clock
// go back (another client, another clock).
#include <gtest/gtest.h>

#include <vector>

#include "ClientLibrary/LinkRateSampler.h"

namespace longshot::test {
namespace {

struct Reading {
    double seconds;
    std::int64_t datagrams;  // sent and received alike; bytes are ten a datagram
};

struct RateCase {
    const char* what;
    std::vector<Reading> readings;
    double perSecond;
};

LinkCounts Counts(std::int64_t datagrams) {
    return {datagrams, 10 * datagrams, datagrams, 10 * datagrams, datagrams / 2, datagrams / 4};
}

TEST(LinkRateSampler, RatesAreTheDifferenceOverTheLastSecond) {
    const RateCase cases[] = {
        {"no reading", {}, 0},
        {"one reading", {{5.0, 100}}, 0},
        {"two readings in the same instant", {{5.0, 100}, {5.0, 140}}, 0},
        {"a short history: over what there is", {{0.0, 0}, {0.5, 20}}, 40},
        {"a whole second", {{0.0, 0}, {0.5, 20}, {1.0, 100}}, 100},
        // The reading a second before the newest is the base; older ones no longer count.
        {"older readings drop out",
         {{0.0, 0}, {1.0, 1000}, {1.5, 1010}, {2.0, 1020}, {2.5, 1030}},
         20},
        {"uneven frames: the newest reading at least a second old",
         {{0.0, 0}, {0.9, 90}, {1.2, 120}, {2.1, 300}},
         (300.0 - 90.0) / 1.2},
        {"a quiet link", {{0.0, 50}, {0.6, 50}, {1.2, 50}, {2.0, 50}}, 0},
        {"the counts go back: another client", {{0.0, 500}, {1.0, 600}, {1.5, 10}, {2.0, 30}}, 40},
        {"the clock goes back", {{10.0, 0}, {11.0, 100}, {3.0, 110}, {3.5, 130}}, 40},
    };
    for (const RateCase& c : cases) {
        LinkRateSampler sampler;
        for (const Reading& r : c.readings) sampler.Add(r.seconds, Counts(r.datagrams));
        const LinkRates rates = sampler.Rates();
        EXPECT_NEAR(rates.datagramsSent, c.perSecond, 1e-9) << c.what;
        EXPECT_NEAR(rates.datagramsReceived, c.perSecond, 1e-9) << c.what;
        EXPECT_NEAR(rates.bytesSent, 10 * c.perSecond, 1e-9) << c.what;
        EXPECT_NEAR(rates.bytesReceived, 10 * c.perSecond, 1e-9) << c.what;
    }
}

TEST(LinkRateSampler, EachCounterHasItsOwnRate) {
    LinkRateSampler sampler;
    sampler.Add(0, {});
    sampler.Add(2, {.datagramsSent = 20, .bytesSent = 2000, .datagramsReceived = 40,
                    .bytesReceived = 6000, .requestsRepeated = 4, .requestsDropped = 2});
    const LinkRates rates = sampler.Rates();
    EXPECT_DOUBLE_EQ(rates.datagramsSent, 10);
    EXPECT_DOUBLE_EQ(rates.bytesSent, 1000);
    EXPECT_DOUBLE_EQ(rates.datagramsReceived, 20);
    EXPECT_DOUBLE_EQ(rates.bytesReceived, 3000);
    EXPECT_DOUBLE_EQ(rates.requestsRepeated, 2);
    EXPECT_DOUBLE_EQ(rates.requestsDropped, 1);
}

}  // namespace
}  // namespace longshot::test
