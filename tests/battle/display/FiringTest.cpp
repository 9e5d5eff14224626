// The trigger on a scene of our own: what one press of the fire button traces, shows and sends.
// The requests are read from the client's reliable table as the next tick would send them.
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "DisplayScene.h"
#include "battle/BattleSettings.h"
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
        if (!c.struck) {
            EXPECT_EQ(MissPoint(requests.back()), Vector3::zero);
        }
        if (c.wallAt < 300) {
            EXPECT_NEAR(MissPoint(requests.back()).z, c.struck ? c.wallAt - 0.1f : 0, 0.011f);
        }
        EXPECT_TRUE(Shown("MISSText"));
    }
}

// The soldier hit: the Fire request names the avatar's position, the area and the clamped bytes;
// the display shows the damage against the target's hit points; every hit on a soldier counts.
TEST_F(Firing, SoldierHitReportsAndShowsTheDamage) {
    struct Case {
        bool body;
        float damage;
        int targetHp;
        int area, damageByte;
        std::string shown;
    };
    Build([this] {
        weapon->timePauseFire = 0;
        weapon->bulletNumber = 100;
    });
    int hits = 0;
    for (const Case& c : {Case{false, 40, 25, 0, 40, "50"}, Case{true, 41, 25, 1, 41, "20"},
                         Case{false, 300, 100, 0, 255, "200"}}) {
        SCOPED_TRACE(c.damage);
        weapon->damage = c.damage;
        game->positionHp[3] = static_cast<std::uint8_t>(c.targetHp);
        StandInLineOfFire(3, 50, c.body);
        Frames(1.1f);  // the score text of the shot before fades
        Logging::Memory().Clear();

        gui->Fire();
        const auto fire = Requests().back();
        ASSERT_EQ(fire[0], kFire);
        EXPECT_EQ(fire[6], 3) << "target";
        EXPECT_EQ(fire[7], c.area);
        EXPECT_EQ(fire[8], 100) << "range coefficient";
        EXPECT_EQ(fire[9], c.damageByte);
        EXPECT_EQ(TextOf(gui->ScoreText), c.shown);
        EXPECT_TRUE(Shown("ScoreText"));
        EXPECT_EQ(Shown("HeadShotText"), !c.body);
        EXPECT_EQ(PlayerPrefs::GetInt("hitsCount0"), ++hits);
        EXPECT_TRUE(Logging::Memory().Contains(fmt::format(
            "Fire. {}. Distance: 50. RangeKoff: 100. Damage(wo RangeKoff, head-body): {}. "
            "TotalDamage: {}",
            c.body ? "Body" : "Head", static_cast<int>(c.damage), c.shown)));
    }
}

// A collider tagged "Soldier" with no avatar above it, or an avatar whose firing position the
// level does not have, names no target the server could settle: the shot counts as one into the
// scene (a miss with its point), not as a hit on some position, and counts no soldier hit.
TEST_F(Firing, ASoldierThatNamesNoPositionOfTheLevelIsAHitOnTheScene) {
    struct Case {
        const char* what;
        int position;  // of the avatar in the line of fire; -1: none there, a tagged crate instead
    };
    Build([this] { weapon->timePauseFire = 0; });
    for (const Case c : {Case{"an avatar at position 7 of 5", 7},
                         Case{"an avatar at position -2", -2}, Case{"a tagged crate", -1}}) {
        SCOPED_TRACE(c.what);
        if (c.position == -1) {
            level->soldiers[0]->transform().SetPosition({100, 0, -50});
            Wall("Crate", 20, "Soldier");
        } else {
            StandInLineOfFire(0, 20);
            level->soldiers[0]->GetComponent<SoldierControl>()->positionNumber = c.position;
        }
        engine.Step(kFrame);
        Logging::Memory().Clear();
        const std::size_t before = Requests().size();
        gui->Fire();
        const auto requests = Requests();
        ASSERT_EQ(requests.size(), before + 1);
        EXPECT_EQ(requests.back()[0], kFireMiss);
        EXPECT_NEAR(MissPoint(requests.back()).z, c.position == -1 ? 19.9f : 19.7f, 0.011f);
        EXPECT_EQ(PlayerPrefs::GetInt("hitsCount0"), 0);
        EXPECT_TRUE(Shown("MISSText"));
        if (c.position != -1) {
            EXPECT_TRUE(Logging::Memory().Contains(
                Logging::Level::Warning, fmt::format("soldier at position {}", c.position)));
        }
    }
}

// Bullet drop, the dials and the wind at a wall 100 units out. The drop curve is the weapon's
// (quadratic here: 2 units at 100); a gravity click raises the line of fire one tick; the wind
// from the right (90 degrees, the camera looking along yaw 0) drifts the bullet by drop / windKoff
// to the right, and a wind divisor of 0 means no drift rather than every shot out of range.
TEST_F(Firing, DropDialsAndWindMoveTheStruckPoint) {
    Build([this] {
        weapon->timePauseFire = 0;
        weapon->bulletNumber = 100;
        weapon->maxDistance = 200;
        weapon->maxOffsetInTop = 8;
        weapon->bulletParametr = 1;
    });
    Wall("Wall", 100);
    engine.Step(kFrame);
    const float drop = weapon->GetOffsetPerDistance(100);
    ASSERT_FLOAT_EQ(drop, -2.0f);
    struct Case {
        int gravity, wind, windAngle;
        float windKoff;
        float x, y;
    };
    const float tick = std::tan(0.5f * 3.1415927f / 180.0f) * 100;
    for (const Case c : {
             Case{0, 18, 0, 1, 0, drop},
             Case{2, 18, 0, 1, 0, drop + 2 * tick},
             Case{0, 20, 0, 1, -2 * tick, drop},  // wind clicks above the middle turn left
             Case{0, 18, 90, 2, -drop / 2, drop},
             Case{0, 18, 90, 0, 0, drop},
         }) {
        SCOPED_TRACE(testing::Message() << c.gravity << " " << c.wind << " " << c.windAngle << " "
                                        << c.windKoff);
        gui->dialGravityInt = c.gravity;
        gui->dialWindInt = c.wind;
        weapon->windKoff = c.windKoff;
        NetworkControl::client->windAngle = c.windAngle;
        engine.Step(kFrame);
        gui->Fire();
        const auto frame = Requests().back();
        ASSERT_EQ(frame[0], kFireMiss);
        const Vector3 point = MissPoint(frame);
        // The bullet's path is straight between the 10-unit points, so the struck point lies on
        // a chord of the drop curve: within a few hundredths of it.
        EXPECT_NEAR(point.x, c.x, 0.06f);
        EXPECT_NEAR(point.y, c.y, 0.06f);
        EXPECT_NEAR(point.z, 99.9f, 0.2f);
    }
}

// The trigger's roll on a worn gun, with the generator seeded so that its first draw is known.
// A failure sends the repair event instead of a shot; camouflage 5 and a gun without a wear
// limit never fail.
struct WearCase {
    int wear, camo, maximumWear;
    int drawLow, drawHigh;
    int repair;    // 0: the shot goes off
    int mode = 0;  // the game type asked for: the gun type is its range
    int gun = 1;   // the gun equipped for that type, from 1
};

class WornGun : public DisplayScene, public testing::WithParamInterface<WearCase> {};

TEST_P(WornGun, DecidesMisfireAndJam) {
    const WearCase c = GetParam();
    WearOfEquippedGun(c.wear, c.camo, c.mode % 3, c.gun);
    Build([&] {
        network->numberReqGameMode = c.mode;
        weapon->maximumWear = c.maximumWear;
        gui->rnd.Seed(SeedDrawing(c.drawLow, c.drawHigh));
    });
    Wall("Wall", 20);
    engine.Step(kFrame);
    EXPECT_TRUE(std::isfinite(gui->procWear));
    EXPECT_FLOAT_EQ(gui->ProcWearSlider->fillAmount, 1.0f - gui->procWear);
    game->bulletLastNumber = 1;
    gui->Fire();
    const auto requests = Requests();
    ASSERT_EQ(requests.size(), c.repair ? 1u : 2u);
    if (c.repair) {
        EXPECT_EQ(requests[0][0], kClientEvent);
        EXPECT_EQ(requests[0][6], c.repair);
        EXPECT_EQ(gui->flIntRepair, c.repair);
        EXPECT_TRUE(Shown(c.repair == 1 ? "Missfire" : "Jamming"));
        // The failed cartridge was the last: the magazine is full at once, no reload.
        EXPECT_EQ(game->bulletLastNumber, 5);
        EXPECT_FALSE(gui->flReload);
        // Clearing takes the weapon's repair time; the trigger does nothing meanwhile.
        const float repair = c.repair == 1 ? weapon->timeMissfire : weapon->timeJamming;
        Frames(repair - 0.1f);
        gui->Fire();
        EXPECT_EQ(Requests().size(), 1u);
        EXPECT_GT((c.repair == 1 ? gui->MissfireSlider : gui->JammingSlider)->value, 0.95f);
        Frames(0.2f);
        EXPECT_EQ(gui->flIntRepair, 0);
        EXPECT_FALSE(Shown("Missfire"));
        EXPECT_FALSE(Shown("Jamming"));
    } else {
        EXPECT_EQ(requests[0][0], kFireMiss);
        EXPECT_EQ(requests[1][0], kClientEvent) << "the empty magazine starts a reload";
        EXPECT_EQ(requests[1][6], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, WornGun,
                         testing::Values(WearCase{100, 0, 100, 1, 9, 2},  // worn out: a = 1..9 jams
                                         WearCase{100, 0, 100, 10, 19, 1},  // 10..19 misfires
                                         WearCase{100, 0, 100, 20, 100, 0},
                                         WearCase{75, 0, 100, 9, 12, 1},
                                         WearCase{30, 0, 100, 1, 4, 2},
                                         WearCase{29, 0, 100, 1, 1, 0},
                                         WearCase{100, 5, 100, 1, 1, 0},  // the reliable camouflage
                                         WearCase{200, 0, 0, 1, 1, 0},  // no wear limit: unworn
                                         // A silver long-range battle reads the wear of the
                                         // long-range gun equipped, the third of its type.
                                         WearCase{100, 0, 100, 1, 9, 2, 5, 3}));

// The magazine counter after the last cartridge shows 0 until the reload ends, then the full
// magazine; the trigger does nothing while the ring runs.
TEST_F(Firing, LastCartridgeReloads) {
    Build();
    Wall("Wall", 20);
    engine.Step(kFrame);
    game->bulletLastNumber = 1;
    gui->Fire();
    engine.Step(kFrame);
    EXPECT_EQ(TextOf(gui->TextBulletNumber), "0/5");
    EXPECT_TRUE(gui->flReload);
    EXPECT_TRUE(Shown("RingProgressBar"));
    const float fill = gui->RingProgressBar->GetComponent<Image>()->fillAmount;
    EXPECT_NEAR(fill, kFrame / weapon->timeReload, 1e-4f);
    Frames(1.5f);
    gui->Fire();
    EXPECT_EQ(RequestCodes(), (std::vector<int>{kFireMiss, kClientEvent}));
    Frames(0.6f);
    EXPECT_FALSE(gui->flReload);
    EXPECT_EQ(TextOf(gui->TextBulletNumber), "5/5");
    EXPECT_FALSE(Shown("RingProgressBar"));
    gui->Fire();
    EXPECT_EQ(RequestCodes(), (std::vector<int>{kFireMiss, kClientEvent, kFireMiss}));
}

// A camera whose rotation is not a number traces nothing and sends nothing: no NaN reaches the
// wire's integers.
TEST_F(Firing, BrokenCameraSendsNoShot) {
    Build();
    const float nan = std::nanf("");
    Camera::main()->transform().SetRotation(Quaternion(nan, 0, 0, nan));
    gui->Fire();
    EXPECT_TRUE(Requests().empty());
    EXPECT_EQ(game->bulletLastNumber, 4) << "the cartridge is spent";
}

// The run's battle seed starts the trigger's generator and the aim's alike, so a scripted battle
// draws the same misfires and sway every run; without one each battle draws afresh.
TEST_F(Firing, TheRunsBattleSeedStartsTheBattlesGenerators) {
    engine.Service<BattleSettings>().seed = 56;
    withTouch = true;
    Build();
    Random expected(56);
    const float koffY = 1.0f + static_cast<float>(expected.Range(0, 1000)) / 1000.0f;
    EXPECT_EQ(touch->koffY, koffY) << "drawn once at the start";
    Random trigger(56);
    for (int shot = 0; shot < 5; ++shot) EXPECT_EQ(gui->rnd.Range(1, 101), trigger.Range(1, 101));
}

}  // namespace
}  // namespace longshot::test
