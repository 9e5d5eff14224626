// Touch aiming: the drag on the left of the screen (and the mouse's, with its factor), the sway,
// the kick and the zoom pulse after a shot, the dial steps, the re-base on placement, and the
// probe for the soldier under the cross-hair. Touches go through the engine's touch input as a finger's would.
#include <gmock/gmock.h>

#include <cmath>

#include "AuxScene.h"
#include "platform/math/Mathf.h"

namespace longshot::test {
namespace {

class TouchAimingTest : public AuxScene {
protected:
    void SetUp() override {
        AuxScene::SetUp();
        Enter();
        Roster({{0, "Ann"}, {3, "Dee"}}, /*own=*/0);
        Game().inGameStatus = 1;
        Calm();
    }

    // A weapon with no sway and no kick that follows the finger at once, so the view is the
    // drag alone.
    void Calm() {
        WeaponSettings& w = Weapon();
        w.offsetAirX = w.offsetAirY = w.offsetAirMaxX = w.offsetAirMaxY = 0;
        w.speedAir = 1;
        w.speedAirKoff = 1;
        w.speedAirAttenuation = 0.1f;
        w.sensitivity = 1;
        w.smoothTouchSpeed = 100;  // the slerp fraction clamps to 1: the camera reaches the aim
        w.timeFireOffset = 0;
        Touch().curAirOscillationX = Touch().curAirOscillationY = 0;
        View().fieldOfView = 12;
    }

    // A kick of that height over 0.3 s, rising for the first 0.1 s.
    void Kicking(float height) {
        WeaponSettings& w = Weapon();
        w.timeFireOffset = 0.3f;
        w.parametrMoveFire = height;
        w.koffOffsetTop = 1;
        w.timeBottom = 0.1f;
    }

    void Finger(TouchPhase phase, Vector2 at, int finger = 5) {
        Input::Push({finger, phase, at});
        Frames(1);
    }
    // Down, then moved by (dx, dy) in one frame, still down.
    void Drag(Vector2 from, float dx, float dy, int finger = 5) {
        Finger(TouchPhase::Began, from, finger);
        Finger(TouchPhase::Moved, from + Vector2(dx, dy), finger);
    }
    float Yaw() { return Mathf::DeltaAngle(0, Euler().y); }
    float Pitch() { return Mathf::DeltaAngle(0, Euler().x); }
    bool Finite() {
        const Quaternion q = MainCamera().transform().rotation();
        return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) &&
               std::isfinite(q.w) && std::isfinite(View().fieldOfView);
    }
};

TEST_F(TouchAimingTest, ADragTurnsTheViewBySensitivityTimesFieldOfViewOverNinetyPerPixel) {
    struct Case {
        float fov, sensitivity, startX, dx, dy, yaw, pitch;
    };
    const Case cases[] = {
        {12, 1, 100, 90, 0, 12, 0},      // the scope: fine aim
        {60, 1, 100, 90, 0, 60, 0},      // the binoculars: the same drag turns five times as far
        {12, 0.5f, 100, -90, 0, -6, 0},  // dragging left turns left
        {12, 1, 100, 0, 45, 0, -6},      // dragging up looks up (negative pitch)
        // The battle's resolution is 1024 wide here: the aiming area ends before x 409.6.
        {12, 1, 409, 90, 0, 12, 0},  // the last pixel of the aiming area
        {12, 1, 410, 90, 0, 0, 0},   // the right 60 % never aims: buttons and dials live there
        {12, 1, 900, 90, 0, 0, 0},
    };
    ASSERT_EQ(Screen::width(), 1024);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "fov " << c.fov << " from x " << c.startX << " by ("
                                          << c.dx << ", " << c.dy << ")");
        MainCamera().transform().SetRotation(Quaternion::identity);
        Touch().SetBaseOriginalRotationCamera();
        View().fieldOfView = c.fov;
        Weapon().sensitivity = c.sensitivity;
        Drag({c.startX, 300}, c.dx, c.dy);
        EXPECT_NEAR(Yaw(), c.yaw, 1e-3);
        EXPECT_NEAR(Pitch(), c.pitch, 1e-3);
        Finger(TouchPhase::Ended, {c.startX + c.dx, 300 + c.dy});
        EXPECT_FALSE(Touch().flTouchActive);
    }
}

// The mouse (its left button is finger 0) drags with the player's factor on top of the weapon's
// sensitivity; its right button aims from anywhere, also over the buttons; touches keep the
// weapon's own.
TEST_F(TouchAimingTest, TheMouseAimsWithTheRunsFactorAndItsRightButtonFromAnywhere) {
    EXPECT_EQ(Touch().mouseSensitivity, 1.0f);  // no --mouse-sensitivity: the drag as it was
    Touch().mouseSensitivity = 2;
    struct Case {
        const char* what;
        int finger;
        float startX, yaw;  // a 45-pixel drag to the right through the scope
    };
    const Case cases[] = {
        {"the left button", 0, 100, 12},
        {"the right button", kRightButtonFinger, 100, 12},
        {"the right button over the button column", kRightButtonFinger, 900, 12},
        {"the left button over the button column", 0, 900, 0},
        {"a finger", 5, 100, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainCamera().transform().SetRotation(Quaternion::identity);
        Touch().SetBaseOriginalRotationCamera();
        Drag({c.startX, 300}, 45, 0, c.finger);
        EXPECT_NEAR(Yaw(), c.yaw, 1e-3);
        Finger(TouchPhase::Ended, {c.startX + 45, 300}, c.finger);
        EXPECT_FALSE(Touch().flTouchActive);
    }
}

TEST_F(TouchAimingTest, AJumpOfTwoHundredFiftyPixelsEndsTheGestureWhereItWas) {
    Drag({100, 300}, 240, 0);  // a long but real movement still aims
    EXPECT_NEAR(Yaw(), 32, 1e-3);
    Finger(TouchPhase::Moved, {590, 300});  // 250 pixels in one frame: a jump
    EXPECT_FALSE(Touch().flTouchActive);
    Frames(3);
    EXPECT_NEAR(Yaw(), 32, 1e-3);
}

TEST_F(TouchAimingTest, NothingMovesWhileDeadAndTheDragWaitsForTheBattleToRun) {
    Game().inGameStatus = 0;
    Touch().FireTouch();
    Weapon().timeFireOffset = 0.3f;
    Drag({100, 300}, 90, 0);
    Frames(30);
    EXPECT_EQ(Euler(), Vector3(0, 0, 0));
    EXPECT_FALSE(Touch().flTouchActive);  // the finger went down while dead: no gesture either
}

// The server ends the battle with its snapshot: from then on nothing moves the view behind the
// final table, neither a drag nor the sway nor a shot's kick, so no new angles go out either.
TEST_F(TouchAimingTest, AfterTheServerHasEndedTheBattleNothingMovesTheView) {
    // Our block alone, at firing position 2, as the game server sends it.
    const auto snapshot = [](int statusGameServer) {
        WakeFrameBuffer f{};
        const std::uint8_t bytes[] = {3,
                                      3 + 14,
                                      1,
                                      static_cast<std::uint8_t>(statusGameServer),
                                      20,
                                      /*slot*/ 0,
                                      /*position*/ 2,
                                      0,
                                      0,
                                      /*in play*/ 1,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      0,
                                      /*hp*/ 100,
                                      /*revenge*/ 255};
        std::copy(std::begin(bytes), std::end(bytes), f.begin());
        return f;
    };
    NetworkControl::client->status = 3;  // on the game server: the battle scene is there
    Frames(1);
    network->OnReceiveGameDataHandler(snapshot(0));
    Frames(1);
    ASSERT_EQ(Game().positionInLevel, 2);
    // A swaying, kicking weapon from here on.
    WeaponSettings& w = Weapon();
    w.offsetAirX = w.offsetAirY = 0.5f;
    w.offsetAirMaxX = w.offsetAirMaxY = 1.5f;
    Touch().curAirOscillationX = Touch().curAirOscillationY = 0.5f;
    Kicking(2);

    network->OnReceiveGameDataHandler(snapshot(1));
    Frames(1);
    ASSERT_TRUE(NetworkControl::endGame);
    EXPECT_EQ(Game().statusGameServer, 1);
    const Quaternion atTheEnd = MainCamera().transform().rotation();
    Touch().FireTouch();
    Drag({100, 300}, 90, 0, 6);
    Frames(60);
    EXPECT_EQ(MainCamera().transform().rotation(), atTheEnd);
    NetworkControl::endGame = false;
}

TEST_F(TouchAimingTest, NoKickBeforeTheFirstShotThenUpAndBackWithTheKickKeptInTheBase) {
    Kicking(2);
    const float fov = View().fieldOfView = 30;
    Frames(40);
    EXPECT_EQ(Euler(), Vector3(0, 0, 0));  // both timers start at 10 s: no kick, no pulse
    EXPECT_EQ(View().fieldOfView, fov);

    Touch().FireTouch();
    EXPECT_EQ(View().fieldOfView, 12);  // a shot always puts the scope back
    float highest = 0;
    for (int frame = 0; frame < 30; ++frame) {
        Frames(1);
        highest = std::min(highest, Pitch());
    }
    EXPECT_LT(highest, -0.5f);  // it kicked up
    // The kick went into the base, so the view stays where it ended even as drags come.
    const float rest = Pitch();
    Drag({100, 300}, 0, 0);
    Frames(5);
    EXPECT_NEAR(Pitch(), rest, 1e-3);
}

TEST_F(TouchAimingTest, TheZoomPulseWidensThenNarrowsButNeverBelowTheScope) {
    Kicking(40);  // a violent kick, to push the pulse hard
    Touch().FireTouch();
    float lowest = 1000, widest = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1);
        lowest = std::min(lowest, View().fieldOfView);
        widest = std::max(widest, View().fieldOfView);
    }
    EXPECT_GT(widest, 12.5f);
    EXPECT_EQ(lowest, 12.0f);
}

TEST_F(TouchAimingTest, AShotRaisesTheSwayWhichSettlesBackAtTheRestingSpeed) {
    WeaponSettings& w = Weapon();
    w.offsetAirX = 0.2f;
    w.offsetAirY = 0.1f;
    w.offsetAirMaxX = 0.6f;
    w.offsetAirMaxY = 0.3f;
    w.speedAir = 0.5f;
    w.speedAirKoff = 2;
    w.speedAirAttenuation = 0.1f;
    Touch().curAirOscillationX = w.offsetAirX;
    Touch().curAirOscillationY = w.offsetAirY;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        ASSERT_EQ(Touch().curSpeedAir, w.speedAir);  // resting: exactly the weapon's speed
        ASSERT_LE(std::fabs(Touch().mathOffsetX), 0.2f + 0.01f);
    }
    EXPECT_NE(Touch().mathOffsetX, 0);  // it did sway

    Touch().FireTouch();
    EXPECT_EQ(Touch().curAirOscillationX, 0.6f);
    EXPECT_EQ(Touch().curAirOscillationY, 0.3f);
    Frames(1);
    EXPECT_GT(Touch().curSpeedAir, w.speedAir);  // faster while raised
    // Both amplitudes come back to rest together, after (0.3 - 0.1) / 0.1 = 2 seconds.
    Seconds(1);
    EXPECT_NEAR(Touch().curAirOscillationX, 0.4f, 0.01f);
    EXPECT_NEAR(Touch().curAirOscillationY, 0.2f, 0.005f);
    Seconds(1.1f);
    EXPECT_LE(Touch().curAirOscillationX, w.offsetAirX);
    Frames(1);
    EXPECT_EQ(Touch().curSpeedAir, w.speedAir);
}

// Weapon figures a bundle may carry that the sway, the kick or the pulse would divide by: none
// may turn the camera into NaN, and an axis without sway stays still.
TEST_F(TouchAimingTest, DegenerateWeaponFiguresLeaveAFiniteViewAndNoSwayWhereThereIsNone) {
    struct Case {
        const char* what;
        float offX, offY, maxX, maxY, timeFireOffset;
    };
    const Case cases[] = {
        {"no sway at all", 0, 0, 0, 0, 0.3f},
        {"no resting sway", 0, 0, 0.5f, 0.4f, 0.3f},
        {"no horizontal resting sway", 0, 0.1f, 0.5f, 0.4f, 0.3f},
        {"no vertical resting sway", 0.1f, 0, 0.5f, 0.4f, 0.3f},
        {"a shot raises nothing", 0.1f, 0.1f, 0.3f, 0.1f, 0.3f},
        {"no kick duration", 0.1f, 0.1f, 0.3f, 0.3f, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WeaponSettings& w = Weapon();
        w.offsetAirX = c.offX;
        w.offsetAirY = c.offY;
        w.offsetAirMaxX = c.maxX;
        w.offsetAirMaxY = c.maxY;
        w.timeFireOffset = c.timeFireOffset;
        w.parametrMoveFire = 2;
        w.koffOffsetTop = 1;
        w.speedAirKoff = 2;
        Touch().curAirOscillationX = c.offX;
        Touch().curAirOscillationY = c.offY;
        Frames(30);
        Touch().FireTouch();
        const float pitchAtShot = Pitch();
        for (int frame = 0; frame < 180; ++frame) {
            Frames(1);
            ASSERT_TRUE(Finite());
            ASSERT_GE(View().fieldOfView, 12.0f);
            ASSERT_TRUE(std::isfinite(Touch().curSpeedAir));
        }
        if (c.offX == 0 && c.maxX == 0) {
            EXPECT_EQ(Touch().mathOffsetX, 0);
        }
        if (c.offY == 0 && c.maxY == 0) {
            EXPECT_EQ(Touch().mathOffsetY, 0);
        }
        if (c.timeFireOffset == 0) {
            EXPECT_EQ(View().fieldOfView, 12.0f);     // no pulse either
            EXPECT_NEAR(Pitch(), pitchAtShot, 1.0f);  // only the sway's own small moves
        }
    }
}

TEST_F(TouchAimingTest, ADialClickStepsTheViewAndRebasesWithoutAJumpBack) {
    Weapon().dialAngleTick = 0.5f;
    Drag({100, 300}, 45, 0);
    EXPECT_NEAR(Yaw(), 6, 1e-3);
    Finger(TouchPhase::Ended, {145, 300});

    Touch().SetDialGravity(true);
    Frames(1);
    EXPECT_NEAR(Pitch(), 0.5f, 1e-3);
    EXPECT_NEAR(Yaw(), 6, 1e-3);
    EXPECT_EQ(Touch().rotationX, 0);
    Touch().SetDialWind(false);
    Frames(10);
    EXPECT_NEAR(Pitch(), 0.5f, 1e-3);
    EXPECT_NEAR(Yaw(), 5.5f, 1e-3);

    // With a finger down the drag goes on from where the finger is at the click.
    Drag({100, 300}, 45, 0);
    EXPECT_NEAR(Yaw(), 11.5f, 1e-3);
    Touch().SetDialGravity(false);
    Frames(1);
    Finger(TouchPhase::Moved, {190, 300});
    // 45 more pixels from the click, not 90 from the start. (A turn about the view's own up
    // axis while it looks down leaves a hair of pitch once the roll is taken out.)
    EXPECT_NEAR(Yaw(), 17.5f, 0.05f);
    EXPECT_NEAR(Pitch(), 0, 0.05f);
}

TEST_F(TouchAimingTest, AfterAPlacementTheViewRestsWhereTheCameraWasTurned) {
    Drag({100, 300}, 90, 30);
    EXPECT_NE(Touch().rotationX, 0);
    // The dispatch moves and turns the camera to the new firing position, then re-bases.
    MainCamera().transform().SetRotation(Quaternion::Euler(5, 100, 0));
    Touch().SetBaseOriginalRotationCamera();
    Frames(10);
    EXPECT_NEAR(Pitch(), 5, 1e-3);
    EXPECT_NEAR(Yaw(), 100, 1e-3);
    // The finger still down carries on from its current place.
    Finger(TouchPhase::Moved, {190 + 45, 330});
    EXPECT_NEAR(Yaw(), 106, 0.05f);
}

TEST_F(TouchAimingTest, TheProbeNamesTheSoldierUnderTheCrossHair) {
    MainCamera().transform().SetPosition({0, 1, 0});  // level with soldier 2's body
    Level().SetVisibleSoldier(2, true);
    Soldier(2).numberInRoom = 3;
    Seconds(0.25f);
    GameObject* panel = Display().PanelName.get();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(Display().TextNameTarget->text, "Dee");

    // Turned away, or at a collider tagged as a soldier with no avatar above it: nobody.
    GameObject* stray = GameObject::Create("Crate");
    stray->tag = "Soldier";
    stray->layer = 9;
    stray->transform().SetPosition({30, 1, 30});
    stray->AddComponent<BoxCollider>()->SetSize({2, 2, 2});
    MainCamera().transform().SetRotation(Quaternion::Euler(0, 45, 0));
    Touch().SetBaseOriginalRotationCamera();
    Seconds(0.25f);
    EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
}  // namespace longshot::test
