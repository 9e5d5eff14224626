// The trigger on a scene of our own: what one press of the fire button traces, shows and sends.
// The requests are read from the client's reliable table as the next tick would send them.
#include <cmath>
#include <set>

#include "DisplayScene.h"
#include "battle/ShotRules.h"
#include "platform/math/Random.h"

namespace longshot::test {
namespace {

constexpr int kFire = 3, kFireMiss = 16, kClientEvent = 30;

// A position field of a request: sign-magnitude hundredths.
float PositionAt(const std::vector<std::uint8_t>& frame, std::size_t at) {
    const int field = frame[at] << 8 | frame[at + 1];
    const float magnitude = static_cast<float>(field & 0x7FFF) / 100.0f;
    return (field & 0x8000) ? -magnitude : magnitude;
}
// The hit point of a FireMiss frame (code, N, id, then the point from data byte 4).
Vector3 MissPoint(const std::vector<std::uint8_t>& frame) {
    return {PositionAt(frame, 6), PositionAt(frame, 8), PositionAt(frame, 10)};
}

// A seed whose first draw of 1..100 lies in [low, high].
std::uint32_t SeedDrawing(int low, int high) {
    for (std::uint32_t seed = 1;; ++seed) {
        Random probe(seed);
        const int a = probe.Range(1, 101);
        if (a >= low && a <= high) return seed;
    }
}

class Firing : public DisplayScene {};

// The trace starts 10 units out and ends with the step from 1000 to 1010: a wall nearer than 10
// is never struck, one between 1000 and 1010 is, and beyond that the shot is out of range and
// reported as a miss at (0, 0, 0).
TEST_F(Firing, TraceSkipsTheFirstTenUnitsAndStopsAfterTenTen) {
    Build([this] {
        weapon->timePauseFire = 0;
        weapon->bulletNumber = 100;
    });
    GameObject* wall = Wall("Wall", 0);
    struct Case {
        float wallAt;
        bool struck;
    };
    for (const Case c : {Case{5, false}, Case{15, true}, Case{995, true}, Case{1005, true},
                         Case{1015, false}}) {
        SCOPED_TRACE(c.wallAt);
        wall->transform().SetPosition({0, 0, c.wallAt});
        engine.Step(kFrame);
        Logging::Memory().Clear();
        const std::size_t before = Requests().size();
        gui->Fire();
        const auto requests = Requests();
        ASSERT_EQ(requests.size(), before + 1);
        ASSERT_EQ(requests.back()[0], kFireMiss);
        EXPECT_EQ(Logging::Memory().Contains("Wall"), c.struck);
        // The point travels as hundredths within +-327.67, so only the near walls show theirs.
        if (!c.struck) EXPECT_EQ(MissPoint(requests.back()), Vector3::zero);
        if (c.wallAt < 300) EXPECT_NEAR(MissPoint(requests.back()).z, c.struck ? c.wallAt - 0.1f : 0, 0.011f);
        EXPECT_TRUE(Shown("MISSText"));
    }
}

}  // namespace
}  // namespace longshot::test
