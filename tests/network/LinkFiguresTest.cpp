// The network's figures as the overlay and the dump show them: when they mean trouble, how the
// rows read, and how the engine's service reads a client's counters at the frame's end (the
// silence, the waiting of pending requests, the rates, a client replaced). The clock is the
// test's: readings are taken at given times of the monotonic clock.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "ClientLibrary/Client.h"
#include "network/LinkFigures.h"
#include "network/NetworkControl.h"
#include "network/NetworkFigures.h"
#include "platform/engine/Engine.h"

namespace longshot {
namespace {

using namespace std::chrono_literals;
using Clock = NetworkFigures::Clock;

// Silence and waiting are neighbouring doubles, so swapped arguments would still compile.
// perSecond stays as LinkFigures sets it; a test that shows rates assigns it afterwards.
LinkFigures Figures(bool master, std::optional<double> roundTrip, double silent, double waiting) {
    LinkFigures figures;
    figures.master = master;
    figures.roundTripMilliseconds = roundTrip;
    figures.silentSeconds = silent;
    figures.waitingSeconds = waiting;
    return figures;
}

TEST(LinkFigures, TroubleIsASlowRoundTripOrASilenceThatMatters) {
    struct Case {
        const char* what;
        LinkFigures figures;
        bool trouble;
    };
    const Case cases[] = {
        {"a sound battle", Figures(false, 38, 0.1, 0), false},
        {"a round trip of 250 ms is still sound", Figures(false, 250, 0.1, 0), false},
        {"over 250 ms", Figures(false, 250.5, 0.1, 0), true},
        {"no round trip yet", Figures(false, std::nullopt, 0.5, 0), false},
        {"a game server silent for almost 2 s", Figures(false, 38, 1.99, 0), false},
        {"a game server silent for 2 s", Figures(false, 38, 2.0, 0), true},
        {"the master silent with nothing asked", Figures(true, 38, 60, 0), false},
        {"the master slow to answer", Figures(true, 38, 60, 1.99), false},
        {"the master not answering for 2 s", Figures(true, 38, 60, 2.0), true},
        {"the master's round trip slow", Figures(true, 900, 0.1, 0), true},
    };
    for (const Case& c : cases) EXPECT_EQ(LinkInTrouble(c.figures), c.trouble) << c.what;
}

TEST(LinkFigures, RowsReadAsShortFigures) {
    LinkFigures figures = Figures(false, 37.6, 0.04, 0);
    // The order is datagrams and bytes out, datagrams and bytes in, repeats, drops. 999 stays in
    // bytes while 1000 turns into 1.0 kB, and 2.4 repeats round to 2.
    figures.perSecond = {10, 999, 30, 1000, 2.4, 0};
    EXPECT_EQ(LinkFigureRows(figures),
              (std::vector<std::string>{"RTT 38 ms  silent 0.0 s", "out 10/s  999 B/s",
                                        "in 30/s  1.0 kB/s", "repeat 2/s  drop 0/s"}));
    EXPECT_EQ(LinkFiguresLine(figures),
              "game server, RTT 38 ms  silent 0.0 s, out 10/s  999 B/s, in 30/s  1.0 kB/s, "
              "repeat 2/s  drop 0/s");

    LinkFigures troubled = Figures(true, std::nullopt, 7.31, 3);
    // 999'960 bytes would round to 1000.0 kB, so the row has to move on to 1.0 MB. 1'260'000
    // rounds up to 1.3 MB.
    troubled.perSecond = {0.2, 1'260'000, 0, 999'960, 0, 3};
    EXPECT_EQ(LinkFigureRows(troubled),
              (std::vector<std::string>{"RTT -- ms  silent 7.3 s", "out 0/s  1.3 MB/s",
                                        "in 0/s  1.0 MB/s", "repeat 0/s  drop 3/s"}));
    // A round trip this small keeps one decimal, where 37.6 above was rounded to 38; as a whole
    // number it would read 0.
    troubled.roundTripMilliseconds = 0.42;
    EXPECT_EQ(LinkFigureRows(troubled)[0], "RTT 0.4 ms  silent 7.3 s") << "a near server";
    troubled.roundTripMilliseconds = std::nullopt;
    // The closing "in trouble" comes from the 3 s of waiting, since a missing round trip is no
    // trouble in itself.
    EXPECT_EQ(LinkFiguresLine(troubled),
              "master, RTT -- ms  silent 7.3 s, out 0/s  1.3 MB/s, in 0/s  1.0 MB/s, "
              "repeat 0/s  drop 3/s, in trouble");
}

// The counters hold a time as a plain count of nanoseconds since the clock's epoch, so it must
// come from the same clock as the times given to Sample.
std::int64_t Nanoseconds(Clock::time_point t) {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(t.time_since_epoch()).count();
}

TEST(NetworkFigures, ReadsTheSilenceTheWaitingAndTheRatesOfTheClient) {
    Client client("127.0.0.1", 5000, true, false, ClientOptions::Offline());
    ClientCounters& counters = client.counters;
    const Clock::time_point t0 = Clock::now();
    // Pins the last arrival to t0, which makes every later silence an exact difference from it.
    counters.lastReceiveNanoseconds = Nanoseconds(t0);
    NetworkFigures figures;

    figures.Sample(&client, t0 + 500ms);
    ASSERT_TRUE(figures.current());
    EXPECT_TRUE(figures.current()->master);
    EXPECT_FALSE(figures.current()->roundTripMilliseconds);
    EXPECT_DOUBLE_EQ(figures.current()->silentSeconds, 0.5);
    EXPECT_DOUBLE_EQ(figures.current()->waitingSeconds, 0);

    // A request goes out and nothing comes back: it waits from the first reading that saw it.
    counters.requestsSent = 1;
    counters.datagramsSent = 1;
    counters.bytesSent = 40;
    figures.Sample(&client, t0 + 1s);
    // Rates are the growth between two readings over the time between them: (3 - 1) datagrams and
    // (120 - 40) bytes in one second give 2 and 80.
    counters.datagramsSent = 3;
    counters.bytesSent = 120;
    figures.Sample(&client, t0 + 2s);
    // Waiting is 2 s - 1 s, though the silence is already 2 s.
    EXPECT_DOUBLE_EQ(figures.current()->waitingSeconds, 1.0);
    EXPECT_DOUBLE_EQ(figures.current()->perSecond.datagramsSent, 2);
    EXPECT_DOUBLE_EQ(figures.current()->perSecond.bytesSent, 80);
    EXPECT_FALSE(LinkInTrouble(*figures.current()));
    figures.Sample(&client, t0 + 3s);
    EXPECT_DOUBLE_EQ(figures.current()->waitingSeconds, 2.0);
    EXPECT_DOUBLE_EQ(figures.current()->silentSeconds, 3.0);
    EXPECT_TRUE(LinkInTrouble(*figures.current())) << "the master has not answered for 2 s";

    // A datagram arrives: the waiting counts from it; the acknowledgement ends it.
    counters.lastReceiveNanoseconds = Nanoseconds(t0 + 3200ms);
    figures.Sample(&client, t0 + 3500ms);
    // The wait runs from the later of two moments, the reading that first saw the request (1 s)
    // and the last arrival (3.2 s): 3.5 - 3.2 = 0.3.
    EXPECT_NEAR(figures.current()->waitingSeconds, 0.3, 1e-9);
    counters.requestsAcknowledged = 1;
    counters.roundTripMicroseconds = 3'200'000;
    figures.Sample(&client, t0 + 4s);
    EXPECT_DOUBLE_EQ(figures.current()->waitingSeconds, 0);
    EXPECT_DOUBLE_EQ(*figures.current()->roundTripMilliseconds, 3200);
    // A request that ends while the figures are read may show as pending below zero: none.
    counters.requestsDropped = 1;
    // Pending is now 1 sent - 1 acknowledged - 1 dropped = -1.
    figures.Sample(&client, t0 + 5s);
    EXPECT_DOUBLE_EQ(figures.current()->waitingSeconds, 0);

    // Another client's counters start a history of their own; no client, no figures.
    Client other("127.0.0.1", 100, false, false, ClientOptions::Offline());
    other.counters.lastReceiveNanoseconds = Nanoseconds(t0 + 5s);
    figures.Sample(&other, t0 + 6s);
    EXPECT_FALSE(figures.current()->master);
    // Compared with the first client's 3 datagrams, the new client's lower counter would give a
    // rate below zero.
    EXPECT_DOUBLE_EQ(figures.current()->perSecond.datagramsSent, 0);
    EXPECT_DOUBLE_EQ(figures.current()->silentSeconds, 1.0);
    figures.Sample(nullptr, t0 + 7s);
    EXPECT_FALSE(figures.current());
}

TEST(NetworkFigures, TheServiceReadsTheGamesClientAtEachFrameEnd) {
    Engine engine;
    NetworkFigures& figures = engine.Service<NetworkFigures>();
    // No NetworkControl object is needed here: the step's end looks at the static client alone.
    engine.Step(0.016f);
    EXPECT_FALSE(figures.current()) << "no client yet";
    NetworkControl::client =
        std::make_unique<Client>("127.0.0.1", 5000, true, false, ClientOptions::Offline());
    engine.Step(0.016f);
    ASSERT_TRUE(figures.current());
    EXPECT_TRUE(figures.current()->master);
    EXPECT_LT(figures.current()->silentSeconds, 60) << "counted from the client's start";
    // The client is static and would outlive this test. The next step must also let go of the
    // figures of a client that no longer exists.
    NetworkControl::client.reset();
    engine.Step(0.016f);
    EXPECT_FALSE(figures.current());
}

}  // namespace
}  // namespace longshot
