// The bot's hands on the automation tests' small scene: a tap presses a button as a finger does
// (down one frame, up the next, the click when it is released) and refuses what a finger could not
// press.
#include "app/bot/BotHands.h"

#include "DriverFixture.h"
#include "platform/input/KeyInput.h"

#include <gtest/gtest.h>

namespace longshot::bot {
namespace {

using automation::test::DriverTest;
using automation::test::TouchRecorder;

class BotHandsTest : public DriverTest {
protected:
    BotHandsTest() { engine().Step(kFrame); }  // the scene is loaded
    // One frame, and the hands' end of it, as the player's FrameEnd step does.
    void Frame(BotHands& hands) {
        engine().Step(kFrame);
        hands.EndFrame();
    }
};

TEST_F(BotHandsTest, ATapPressesTheButtonWhenItIsReleasedInTheFrameAfterTheDown) {
    BotHands hands(engine());
    ASSERT_TRUE(hands.Tap("Play"));
    EXPECT_TRUE(hands.busy());
    // The tap's own frame ends: the down is yet to be folded.
    hands.EndFrame();
    Frame(hands);  // down; its end lifts the finger
    EXPECT_FALSE(hands.busy());
    EXPECT_EQ(PlayerPrefs::GetInt("played"), 0);
    engine().Step(kFrame);  // up: the click
    EXPECT_EQ(PlayerPrefs::GetInt("played"), 1);

    const auto& seen = Find<TouchRecorder>("Touches")->seen;
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].touch.fingerId, BotHands::kTapFinger);
    EXPECT_EQ(seen[0].touch.phase, TouchPhase::Began);
    EXPECT_EQ(seen[1].touch.phase, TouchPhase::Ended);
    EXPECT_EQ(seen[1].frame, seen[0].frame + 1);
}

TEST_F(BotHandsTest, ATapIsRefusedWhereAFingerCouldNotPress) {
    BotHands hands(engine());
    const struct {
        const char* name;
        bool tapped;
    } cases[] = {
        {"Play", true},
        {"NoSuchWidget", false},  // nothing of the name
        {"Flash", false},         // hidden
        {"Locked", false},        // not interactable
        {"Covered", false},       // a later button lies over its centre
        {"Modal", true},
        {"Title", false},         // a text, no button
        {"Menu/Play", true},      // a path, as the lookup takes them
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hands.Tap(c.name), c.tapped);
        // A refused tap leaves the finger free; a made one is let go before the next case.
        EXPECT_EQ(hands.busy(), c.tapped);
        hands.EndFrame();
        Frame(hands);
        Frame(hands);
    }
    // One finger taps at a time: a second tap waits for the first to be released.
    ASSERT_TRUE(hands.Tap("Play"));
    EXPECT_FALSE(hands.Tap("Modal"));
}

TEST_F(BotHandsTest, DragFingersAndKeysGoIntoTheInputLayer) {
    BotHands hands(engine());
    const int finger = BotHands::kFirstDragFinger;
    hands.FingerDown(finger, {1000, 400});
    Frame(hands);
    hands.FingerMove(finger, {1030, 390});
    hands.Press(Key::Space);
    engine().Step(kFrame);
    EXPECT_TRUE(KeyInput::Of(engine()).GetKeyDown(Key::Space));
    hands.FingerUp(finger, {1030, 390});
    engine().Step(kFrame);

    const auto& seen = Find<TouchRecorder>("Touches")->seen;
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].touch.fingerId, finger);
    EXPECT_EQ(seen[1].touch.phase, TouchPhase::Moved);
    EXPECT_EQ(seen[1].touch.deltaPosition, Vector2(30, -10));
    EXPECT_EQ(seen[2].touch.phase, TouchPhase::Ended);
    // The dial under the finger took the drag, as it would a person's.
    EXPECT_TRUE(Find<automation::test::DialControl>("Dial")->ended);
}

}  // namespace
}  // namespace longshot::bot
