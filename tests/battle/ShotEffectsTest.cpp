// The other players' and the bots' shots: the tracer, blood or dirt, the shooter's shot, the
// damage-direction arrow and its fade, and shots naming soldiers the level does not have.
#include <gmock/gmock.h>

#include <cmath>

#include "AuxScene.h"
#include "platform/math/Mathf.h"
#include "platform/render/ParticleSystem.h"

namespace longshot::test {
namespace {

// A fire relay record as the game server sends it.
FireRelayBytes Relay(int from, int at, int hit, Vector3 point, Vector3 direction = {}) {
    auto hundredths = [](float v) { return static_cast<int>(v * 100.0f); };
    return FireRelayFrame({
        .firePosition = from,
        .targetPosition = at,
        .hit = hit,
        .impactPoint = {hundredths(point.x), hundredths(point.y), hundredths(point.z)},
        .shotDirection = {hundredths(direction.x), hundredths(direction.y),
                          hundredths(direction.z)},
    });
}

class ShotEffectsTest : public AuxScene {
protected:
    void SetUp() override {
        AuxScene::SetUp();
        Enter();
        Game().positionInLevel = 2;  // we stand in the middle, at (0, 0, 50)
        MainCamera().transform().SetPosition({0, 2, 0});
    }

    GameObject* Copy(const std::string& name) {
        for (const auto& object : engine.objects())
            if (object->name == name && object->activeInHierarchy() && !object->isBeingDestroyed())
                return object.get();
        return nullptr;
    }
    int Shots(int position) { return Soldier(position).MuzleFlash->playCount(); }
    float Alpha() { return hitIndicator->GetComponent<CanvasGroup>()->alpha; }
    float Roll() { return Mathf::DeltaAngle(0, hitIndicator->transform().localEulerAngles().z); }
    Vector3 Muzzle(int position) {
        return Level().soldiers[static_cast<std::size_t>(position)]->transform().position() +
               Vector3(0, 1.5f, 0);
    }
};

TEST_F(ShotEffectsTest, ARelayedShotDrawsTheTracerAndBloodOrDirtWhereItStruck) {
    struct Case {
        const char* what;
        int hit;
        Vector3 point;
        const char* effect;  // null: a miss into the air, no impact effect
    };
    const Case cases[] = {
        {"out of range", 1, {0, 0, 0}, nullptr},
        {"a point at height 0 counts as a miss too", 0, {3, 0, 40}, nullptr},
        {"the ground", 0, {3.5f, 0.25f, 40}, "Dirt"},
        {"a soldier", 1, {0.5f, 1.2f, 50}, "Blood"},
        {"a soldier, any non-zero hit byte", 200, {-0.5f, 1.2f, 50}, "Blood"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = Shots(0);
        Effects().CreateTracerBloodOrGround(Relay(0, 4, c.hit, c.point, {10, 20, 0}));
        EXPECT_EQ(Shots(0), before + 1);  // the shooter's avatar plays its shot

        GameObject* tracer = Copy("Tracer");
        ASSERT_NE(tracer, nullptr);
        EXPECT_EQ(tracer->transform().position(), Muzzle(0));
        if (!c.effect) {
            // Along the shooter's camera, as the relay gives it.
            EXPECT_LT(
                Quaternion::Angle(tracer->transform().rotation(), Quaternion::Euler(10, 20, 0)),
                0.01f);
            EXPECT_EQ(Copy("Blood"), nullptr);
            EXPECT_EQ(Copy("Dirt"), nullptr);
        } else {
            const Vector3 along = (c.point - Muzzle(0)).normalized();
            EXPECT_LT(Vector3::Angle(tracer->transform().forward(), along), 0.1f);
            GameObject* effect = Copy(c.effect);
            ASSERT_NE(effect, nullptr);
            EXPECT_LT(Vector3::Distance(effect->transform().position(), c.point), 0.011f);
            EXPECT_EQ(Copy(std::string(c.effect) == "Blood" ? "Dirt" : "Blood"), nullptr);
            Seconds(1.05f);
            EXPECT_EQ(Copy(c.effect), nullptr);  // the impact goes after a second
            EXPECT_NE(Copy("Tracer"), nullptr);
        }
        Seconds(2.05f);
        EXPECT_EQ(Copy("Tracer"), nullptr);  // the tracer after two
    }
}

TEST_F(ShotEffectsTest, ABotShotFliesMuzzleToMuzzleWithBloodOnlyOnAHit) {
    Effects().CreateBotTracerBloodOrGround(4, 1, 0);
    EXPECT_EQ(Shots(4), 1);
    GameObject* tracer = Copy("Tracer");
    ASSERT_NE(tracer, nullptr);
    EXPECT_EQ(tracer->transform().position(), Muzzle(4));
    EXPECT_LT(Vector3::Angle(tracer->transform().forward(), Muzzle(1) - Muzzle(4)), 0.1f);
    EXPECT_EQ(Copy("Blood"), nullptr);
    EXPECT_EQ(Copy("Dirt"), nullptr);  // a bot's miss shows no ground

    Effects().CreateBotTracerBloodOrGround(4, 1, 1);
    ASSERT_NE(Copy("Blood"), nullptr);
    EXPECT_EQ(Copy("Blood")->transform().position(), Muzzle(1));
}

TEST_F(ShotEffectsTest, AShotNamingASoldierTheLevelLacksIsIgnoredWithOneWarning) {
    struct Case {
        const char* what;
        bool bot;
        int from, at;
    };
    const Case cases[] = {
        {"relayed, shooter 5 of 5", false, 5, 2},
        {"relayed, shooter 255", false, 255, 2},
        {"bot, shooter 7", true, 7, 2},
        {"bot, target 9", true, 1, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Logging::Memory().Clear();
        const int ignored = Effects().ignoredShots;
        const auto from = static_cast<std::uint8_t>(c.from);
        const auto at = static_cast<std::uint8_t>(c.at);
        // As the dispatch calls it: the shot, then the arrow with the same positions.
        if (c.bot)
            Effects().CreateBotTracerBloodOrGround(from, at, 1);
        else
            Effects().CreateTracerBloodOrGround(Relay(c.from, c.at, 1, {1, 1, 1}));
        Effects().UpdateIndicatorDamage(from, at);
        Frames(1);
        int warnings = 0;
        for (const auto& line : Logging::Memory().Lines())
            warnings += line.level == Logging::Level::Warning &&
                        line.text.find("ignored") != std::string::npos;
        EXPECT_EQ(warnings, 1);
        EXPECT_EQ(Effects().ignoredShots, ignored + 1);
        EXPECT_FALSE(hitIndicator->activeSelf());
        EXPECT_EQ(Copy("Tracer"), nullptr);
        EXPECT_EQ(Copy("Blood"), nullptr);
        for (int p = 0; p < kSoldiers; ++p) EXPECT_EQ(Shots(p), 0);
    }
}

TEST_F(ShotEffectsTest, TheDispatchCallsAreRecorded) {
    Effects().CreateTracerBloodOrGround(Relay(1, 2, 1, {0.5f, 1.2f, 50}));
    Effects().UpdateIndicatorDamage(1, 2);
    Effects().CreateBotTracerBloodOrGround(3, 0, 0);
    Effects().UpdateIndicatorDamage(3, 0);
    EXPECT_EQ(Effects().relayedShots, 1);
    EXPECT_EQ(Effects().botShots, 1);
    using Kind = EffectsControl::ShotCall::Kind;
    const auto& calls = Effects().recentCalls;
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].kind, Kind::Relayed);
    EXPECT_EQ(calls[0].firePosition, 1);
    EXPECT_EQ(calls[0].hit, 1);
    EXPECT_NEAR(calls[0].impactPoint.z, 50, 0.01f);
    EXPECT_TRUE(calls[1].drawn);  // aimed at us
    EXPECT_EQ(calls[2].kind, Kind::Bot);
    EXPECT_FALSE(calls[3].drawn);  // aimed at someone else
    for (int i = 0; i < 40; ++i) Effects().UpdateIndicatorDamage(3, 0);
    EXPECT_EQ(calls.size(), EffectsControl::kRecentCalls);
}

TEST_F(ShotEffectsTest, TheArrowPointsAtTheShooterAndFadesOverTwoSeconds) {
    Effects().UpdateIndicatorDamage(0, 4);  // at another player
    Frames(1);
    EXPECT_FALSE(hitIndicator->activeSelf());

    // Soldier 4 stands at (20, 0, 50): a bearing of atan(20 / 50) = 21.8 degrees to the right.
    struct Case {
        float cameraYaw;
        int shooter;
        float roll;
    };
    const Case cases[] = {
        {0, 4, -21.80f},   // right of the view: clockwise
        {21.8f, 4, 0},     // straight ahead
        {0, 0, 21.80f},    // soldier 0 at (-20, 0, 50): to the left
        {0, 2, 0},         // soldier 2 straight ahead along world forward
        {90, 0, 111.80f},  // looking right, the shooter far to the left
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "yaw " << c.cameraYaw << " shooter " << c.shooter);
        MainCamera().transform().SetRotation(Quaternion::Euler(0, c.cameraYaw, 0));
        Effects().UpdateIndicatorDamage(static_cast<std::uint8_t>(c.shooter), 2);
        Frames(1);
        EXPECT_TRUE(hitIndicator->activeSelf());
        EXPECT_NEAR(Roll(), c.roll, 0.02f);
    }

    MainCamera().transform().SetRotation(Quaternion::identity);
    Effects().UpdateIndicatorDamage(4, 2);
    Seconds(1.0f);
    EXPECT_NEAR(Alpha(), 0.5f, 0.01f);
    // A second shot 1.5 s after the first: opaque again for two seconds, at the new shooter.
    Seconds(0.5f);
    Effects().UpdateIndicatorDamage(0, 2);
    Frames(1);
    EXPECT_NEAR(Alpha(), 1.0f, 0.01f);
    EXPECT_NEAR(Roll(), 21.80f, 0.02f);
    Seconds(1.9f);
    EXPECT_TRUE(hitIndicator->activeSelf());
    Seconds(0.15f);
    EXPECT_FALSE(hitIndicator->activeSelf());
    EXPECT_FALSE(Effects().flIndicatorAfterDamage);
}

}  // namespace
}  // namespace longshot::test
