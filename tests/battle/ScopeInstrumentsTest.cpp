// The scope's instruments: the dials' swipes and limits, the range meter and the wind indicator;
// and the stand-alone preview of the damage arrow.
#include <gmock/gmock.h>

#include <cmath>

#include "AuxScene.h"
#include "battle/DialSwipe.h"
#include "battle/HitIndicator.h"
#include "platform/math/Mathf.h"
#include "platform/ui/EventSystem.h"

namespace longshot::test {
namespace {

using Click = DialSwipe::Click;

// Every swipe of more than 20 pixels one way is a click; the accumulator is cleared at a click
// (what lay beyond 20 is lost), except after the first event of a drag.
TEST(DialSwipe, ClicksFromTheMovementOfOneDrag) {
    struct Case {
        const char* what;
        float begin;
        std::vector<float> moves;
        std::vector<Click> clicks;  // what the begin and each move gave, Nones left out
        float delta;                // the accumulator at the end
    };
    const Case cases[] = {
        {"exactly 20 is no click", 0, {10, 10}, {}, 20},
        {"the move beyond 20 clicks", 0, {10, 10, 0.5f}, {Click::Plus}, 0},
        {"the excess is lost", 0, {35, 15}, {Click::Plus}, 15},
        {"a fast first event clicks and keeps its 25", 25, {1}, {Click::Plus, Click::Plus}, 0},
        {"a first event of exactly 20 is no click", 20, {}, {}, 20},
        {"leftward is minus", -21, {-30}, {Click::Minus, Click::Minus}, 0},
        {"a turn back first cancels", 0, {15, -30, -6}, {Click::Minus}, 0},
        {"zero is neither way", 0, {0, -20, -0.1f}, {Click::Minus}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        float delta = 0;
        std::vector<Click> clicks;
        if (Click click = DialSwipe::Begin(delta, c.begin); click != Click::None)
            clicks.push_back(click);
        for (float m : c.moves)
            if (Click click = DialSwipe::Move(delta, m); click != Click::None)
                clicks.push_back(click);
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_FLOAT_EQ(delta, c.delta);
    }
}

class ScopeInstrumentsTest : public AuxScene {
protected:
    void SetUp() override {
        AuxScene::SetUp();
        EventSystem::Of(engine);
    }

    // A pointer swiping over the widget in steps of (dx, dy), one a frame.
    void Swipe(GameObject& widget, Vector2 step, int steps) {
        EventSystem& events = EventSystem::Of(engine);
        Vector2 at = widget.GetComponent<RectTransform>()->screenRect().center();
        events.PointerDown(at, 9);
        Frames(1);
        for (int i = 0; i < steps; ++i) {
            at += step;
            events.PointerMove(at, 9);
            Frames(1);
        }
        events.PointerUp(at, 9);
        Frames(1);
    }
    std::string Meter() { return distMeter->GetComponent<Text>()->text; }
    float Fill(const char* side) {
        return windIndicator->transform()
            .Find(side)
            ->gameObject()
            .GetComponent<Image>()
            ->fillAmount;
    }
};

TEST_F(ScopeInstrumentsTest, SwipesOverTheDialsTurnThemWithinTheirLimits) {
    Enter();
    Game().inGameStatus = 1;
    // 25 pixels a frame to the right: the first event clicks twice (see above), then every
    // second event. Far more than the 20 clicks the gravity dial has.
    Swipe(*dialGravity, {25, 0}, 60);
    EXPECT_EQ(Display().dialGravityInt, 20);
    Swipe(*dialGravity, {-21, 0}, 5);
    EXPECT_EQ(Display().dialGravityInt, 15);
    // A vertical swipe over the gravity dial does nothing; the wind dial takes vertical ones.
    Swipe(*dialGravity, {0, 40}, 5);
    EXPECT_EQ(Display().dialGravityInt, 15);
    EXPECT_EQ(Display().dialWindInt, 18);
    Swipe(*dialWind, {0, -30}, 40);
    EXPECT_EQ(Display().dialWindInt, 0);
    Swipe(*dialWind, {0, 30}, 3);
    EXPECT_EQ(Display().dialWindInt, 3);
    // The dials sit outside the aiming area: swiping them never turned the view.
    EXPECT_FALSE(Touch().flTouchActive);
}

TEST_F(ScopeInstrumentsTest, TheRangeMeterShowsWholeDistancesTenfoldOnTheLongRange) {
    struct Case {
        int gameType;
        const char* shown;
    };
    // A wall whose face the centre ray meets 73.9 units out (the ray starts on the near plane).
    const Case cases[] = {{0, "73m"},  {1, "73m"}, {2, "730m"}, {3, "73m"},
                          {5, "730m"}, {7, "73m"}, {8, "730m"}};
    Enter();
    GameObject* wall = GameObject::Create("Wall");
    const float face = 73.9f + View().nearClipPlane;
    wall->transform().SetPosition({0, 2, face + 0.5f});
    wall->AddComponent<BoxCollider>()->SetSize({4, 4, 1});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gameType);
        network->numberReqGameMode = c.gameType;
        MainCamera().transform().SetRotation(Quaternion::identity);
        Frames(2);
        EXPECT_EQ(Meter(), c.shown);
        MainCamera().transform().SetRotation(Quaternion::Euler(-80, 0, 0));  // at the sky
        Frames(1);
        EXPECT_EQ(Meter(), "---");
    }
}

TEST_F(ScopeInstrumentsTest, TheWindIndicatorFillsTheSideTheWindCrossesTo) {
    Enter();
    struct Case {
        int windAngle;
        float yaw, left, right;
    };
    const Case cases[] = {
        {30, 30, 0, 0},                        // along the line of sight: nothing
        {120, 30, 0, 1},                       // 90 degrees right of the view: the right side full
        {300, 30, 1, 0},                       // 90 degrees left
        {45, 0, 0, 0.7071f},                   // half across
        {0, 315, 0, 0.7071f}, {180, 0, 0, 0},  // straight against the view
        {-90, 0, 1, 0},  // a negative angle from the wire reads the same as 270
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "wind " << c.windAngle << " yaw " << c.yaw);
        NetworkControl::client->windAngle = c.windAngle;
        MainCamera().transform().SetRotation(Quaternion::Euler(0, c.yaw, 0));
        Touch().SetBaseOriginalRotationCamera();
        Frames(1);
        EXPECT_NEAR(Fill("WindLeft"), c.left, 1e-3);
        EXPECT_NEAR(Fill("WindRight"), c.right, 1e-3);
    }
}

// The preview turns the camera right for ten seconds, then left, keeping the arrow on targetGO.
TEST(HitIndicatorPreview, TurnsTheCameraAndKeepsTheArrowOnTheTarget) {
    Engine engine;
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    GameObject* arrow = GameObject::Create("HitIndicator");
    arrow->AddComponent<CanvasGroup>();
    GameObject* target = GameObject::Create("Target");
    target->transform().SetPosition({10, 0, 10});  // 45 degrees right of world forward
    auto* preview = GameObject::Create("Preview")->AddComponent<HitIndicator>();
    preview->targetGO = target;
    engine.Step(0.5f);
    EXPECT_TRUE(arrow->activeSelf());
    for (int i = 0; i < 19; ++i) engine.Step(0.5f);  // 10 s
    EXPECT_NEAR(Mathf::DeltaAngle(0, camera->transform().eulerAngles().y), 200 - 360, 0.05f);
    EXPECT_NEAR(preview->angle, 45, 0.01f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, arrow->transform().localEulerAngles().z),
                Mathf::DeltaAngle(0, 200 - 45), 0.05f);
    engine.Step(0.5f);  // past ten seconds: back the other way
    EXPECT_NEAR(Mathf::DeltaAngle(0, camera->transform().eulerAngles().y), 190 - 360, 0.05f);
    preview->UpdateIndicatorDamage(3, 1);
    EXPECT_EQ(preview->firePosition, 3);
    EXPECT_TRUE(preview->flIndicatorAfterDamage);
    for (int i = 0; i < 10; ++i) engine.Step(0.5f);
    EXPECT_TRUE(arrow->activeSelf());  // it never fades or hides the arrow
}

}  // namespace
}  // namespace longshot::test
