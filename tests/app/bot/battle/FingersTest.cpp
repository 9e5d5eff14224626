// The bot's two fingers on the real level: the thumb swipes each scope dial to the number wanted,
// reading the dial's face, whichever dial it was on before; the aiming finger turns the scope's
// narrow view onto a soldier it sees and keeps it there against the sway.
#include <cmath>

#include "OfflineLevel.h"
#include "app/bot/battle/AimFinger.h"
#include "app/bot/battle/DialFinger.h"
#include "app/bot/battle/HudReadings.h"
#include "app/bot/battle/Sight.h"
#include "platform/math/Mathf.h"
#include "platform/render/Camera.h"

namespace longshot::bot::test {
namespace {

using FingersTest = OfflineLevel;

TEST_F(FingersTest, TheThumbSwipesBothDialsToTheirNumbers) {
    ToTheScope();
    HudReadings screen(engine);
    DialFinger thumb(engine, *hands, BotHands::kFirstDragFinger + 1);
    struct Setting {
        int gravity, wind;
    };
    // Up and down each dial, long turns of several swipes, and a dial left as it is.
    for (const Setting wanted : {Setting{3, 18}, Setting{3, 25}, Setting{11, 9}, Setting{0, 18}}) {
        SCOPED_TRACE(::testing::Message() << wanted.gravity << ", " << wanted.wind);
        bool done = false;
        Run(200, [&] {
            if (done) return;
            const int gravity = screen.DialFace("DialGravityImage").value_or(-1);
            const int wind = screen.DialFace("DialWindImage").value_or(-1);
            done = thumb.TurnTo("DialGravityImage", true, gravity, wanted.gravity) &&
                   thumb.TurnTo("DialWindImage", false, wind, wanted.wind);
        });
        EXPECT_TRUE(done);
        EXPECT_FALSE(thumb.down());
        EXPECT_EQ(display->dialGravityInt, wanted.gravity);
        EXPECT_EQ(display->dialWindInt, wanted.wind);
    }
}

TEST_F(FingersTest, TheAimingFingerHoldsTheScopeOnASoldier) {
    ToTheScope();
    Sight sight(engine, 10);
    AimFinger finger(*hands, BotHands::kFirstDragFinger);
    const Camera& camera = *Camera::main();
    // Through the binoculars first, where the soldiers are in view, then the scope.
    hands->Press(Key::B);
    Run(30);
    const auto seen = sight.InView(camera);
    ASSERT_FALSE(seen.empty());
    const Vector3 aim = seen.front().aimPoint;
    auto offDegrees = [&] {
        const Vector3 to = aim - camera.transform().position();
        const Vector3 angles = camera.transform().eulerAngles();
        const float yaw = std::atan2(to.x, to.z) * Mathf::Rad2Deg;
        const float pitch = -std::atan2(to.y, std::hypot(to.x, to.z)) * Mathf::Rad2Deg;
        return std::hypot(Mathf::DeltaAngle(angles.y, yaw), Mathf::DeltaAngle(angles.x, pitch));
    };
    auto turn = [&] {
        const Vector3 to = aim - camera.transform().position();
        const Vector3 angles = camera.transform().eulerAngles();
        finger.Turn(
            Mathf::DeltaAngle(angles.y, std::atan2(to.x, to.z) * Mathf::Rad2Deg),
            Mathf::DeltaAngle(angles.x, -std::atan2(to.y, std::hypot(to.x, to.z)) * Mathf::Rad2Deg),
            camera.fieldOfView * 0.8f / 90.0f, 0.3f);
    };
    Run(120, turn);
    EXPECT_LT(offDegrees(), 1.0f) << "through the binoculars";
    hands->Press(Key::B);
    Run(60, turn);
    ASSERT_TRUE(GameObject::Find("ButtonBinocularOn"));
    // The sway goes on all the time; the finger takes it out as it looks again each frame.
    float worst = 0;
    Run(300, [&] {
        turn();
        worst = std::max(worst, offDegrees());
    });
    EXPECT_LT(worst, 0.1f) << "the scope's sway alone reaches 0.35 degrees";
}

}  // namespace
}  // namespace longshot::bot::test
