// The touch list over frames: what each frame shows after the raw events queued before it.
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/TouchInput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace longshot::test {
namespace {

// Short names keep the table below readable, one frame to a line.
constexpr TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, S = TouchPhase::Stationary,
                     E = TouchPhase::Ended, C = TouchPhase::Canceled;

// "finger phase x,y +dx,dy" for each touch, joined by "; ".
std::string Describe(const std::vector<Touch>& touches) {
    std::string out;
    for (const Touch& t : touches) {
        char line[96];
        // The separator is left out while out is empty, so an empty list gives "". The + flag
        // prints a sign even for zero, hence "+0,+0", and %g drops trailing zeros, so 15.0 reads
        // "15".
        std::snprintf(line, sizeof line, "%s%d %s %g,%g %+g,%+g", out.empty() ? "" : "; ",
                      t.fingerId, TouchPhaseName(t.phase), t.position.x, t.position.y,
                      t.deltaPosition.x, t.deltaPosition.y);
        out += line;
    }
    return out;
}

// An empty pushed still costs a Step, which is how the table shows a touch turning stationary or
// leaving the list with no new event.
struct Frame {
    std::vector<TouchEvent> pushed;  // queued before the frame
    std::string shown;               // the frame's list
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
};

class TouchPhases : public ::testing::TestWithParam<Case> {};

TEST_P(TouchPhases, OverFrames) {
    // One engine serves the whole case, so each frame builds on the touches left by the one before
    // it.
    Engine engine;
    int frame = 0;
    for (const Frame& f : GetParam().frames) {
        ++frame;
        for (const TouchEvent& event : f.pushed) Input::Push(event);
        engine.Step(1.0f / 60);
        EXPECT_EQ(Describe(Input::touches()), f.shown) << GetParam().name << ", frame " << frame;
    }
}

// A delta is measured from the position last shown: 10,20 to 15,18 gives +5,-2, and moves to 4,0
// and 9,2 in one frame give +9,+2 from 0,0. Events that would hide a phase wait their turn, so
// lifting, pressing and moving in one frame take three frames to show. Tests are named by index
// because the case names hold spaces and punctuation, which gtest does not accept in test names.
INSTANTIATE_TEST_SUITE_P(
    Table, TouchPhases,
    ::testing::Values(
        Case{"a drag: began once, moved with its delta, stationary, ended once, then gone",
             {{{{0, B, {10, 20}}}, "0 began 10,20 +0,+0"},
              {{{0, M, {15, 18}}}, "0 moved 15,18 +5,-2"},
              {{}, "0 stationary 15,18 +0,+0"},
              {{{0, E, {16, 18}}}, "0 ended 16,18 +1,+0"},
              {{}, ""}}},
        Case{"a tap inside one frame still shows began, then ended",
             {{{{0, B, {5, 5}}, {0, E, {5, 5}}}, "0 began 5,5 +0,+0"},
              {{}, "0 ended 5,5 +0,+0"},
              {{}, ""}}},
        Case{"moves within a frame merge into one; a move at the same place is stationary",
             {{{{3, B, {0, 0}}}, "3 began 0,0 +0,+0"},
              {{{3, M, {4, 0}}, {3, M, {9, 2}}}, "3 moved 9,2 +9,+2"},
              {{{3, M, {9, 2}}}, "3 stationary 9,2 +0,+0"},
              {{{3, C, {9, 2}}}, "3 canceled 9,2 +0,+0"},
              {{}, ""}}},
        Case{"a move right after the press waits a frame, so the press point is seen",
             {{{{0, B, {1, 1}}, {0, M, {3, 1}}}, "0 began 1,1 +0,+0"}, {{}, "0 moved 3,1 +2,+0"}}},
        Case{"a finger lifted and put down again in one frame: ended, then began anew",
             {{{{0, B, {1, 1}}}, "0 began 1,1 +0,+0"},
              {{{0, E, {1, 1}}, {0, B, {50, 50}}, {0, M, {52, 50}}}, "0 ended 1,1 +0,+0"},
              {{}, "0 began 50,50 +0,+0"},
              {{}, "0 moved 52,50 +2,+0"}}},
        Case{"unknown fingers: a move begins one, an end is dropped",
             {{{{7, M, {8, 8}}, {9, E, {1, 1}}}, "7 began 8,8 +0,+0"}}},
        Case{"two fingers listed in the order they went down, each with its own phase",
             {{{{1, B, {100, 0}}}, "1 began 100,0 +0,+0"},
              {{{0, B, {0, 0}}, {1, M, {110, 0}}}, "1 moved 110,0 +10,+0; 0 began 0,0 +0,+0"},
              {{{1, E, {110, 0}}}, "1 ended 110,0 +0,+0; 0 stationary 0,0 +0,+0"},
              {{}, "0 stationary 0,0 +0,+0"}}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(TouchInput, SingleTouchModeListsOnlyTheFirstFingerDown) {
    Engine engine;
    // Set before the events are pushed, so both fingers go down while only one may be listed.
    Input::SetMultiTouchEnabled(false);
    Input::Push({4, B, {1, 1}});
    Input::Push({2, B, {2, 2}});
    engine.Step(1.0f / 60);
    EXPECT_EQ(Describe(Input::touches()), "4 began 1,1 +0,+0");
    Input::SetMultiTouchEnabled(true);
    engine.Step(1.0f / 60);
    // The second finger was followed while hidden. It appears as stationary, not began, because
    // the frame of its press has passed.
    EXPECT_EQ(Describe(Input::touches()), "4 stationary 1,1 +0,+0; 2 stationary 2,2 +0,+0");
    EXPECT_EQ(Input::touchCount(), 2);
    // The index is a place in the list, not a finger id: place 1 holds finger 2. A place past the
    // end, such as 5, yields a touch whose phase is Canceled.
    EXPECT_EQ(Input::GetTouch(1).fingerId, 2);
    EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Canceled);
}

TEST(TouchInput, EachEngineHasItsOwnListThatSurvivesSceneLoads) {
    Engine engine;
    engine.RegisterScene("Next", [](Engine&) {});
    Input::Push({0, B, {1, 1}});
    engine.Step(1.0f / 60);
    // Applied by the next Step. No event comes with it, so the held finger must show as stationary
    // rather than vanish or begin again.
    engine.LoadScene("Next");
    engine.Step(1.0f / 60);
    EXPECT_EQ(Describe(Input::touches()), "0 stationary 1,1 +0,+0");
    {
        // While this engine exists, Input reads its list, which has had no events, although the
        // outer engine still holds a finger.
        Engine other;
        other.Step(1.0f / 60);
        EXPECT_TRUE(Input::touches().empty());
    }
}

}  // namespace
}  // namespace longshot::test

namespace longshot {
namespace {

// What the window hands over at the frame's pump reaches that very frame's touch list.
TEST(TouchInput, EventsPumpedBeforeTheFoldShowInTheSameFrame) {
    Engine engine;
    // The engine's own touch input, used directly so that the hooks below work on this engine's
    // list.
    TouchInput& input = TouchInput::Of(engine);
    bool pumped = false;
    // Pushes from inside the frame, unlike the tests above, which queue their events before Step.
    // The flag limits it to one press however often the hook runs.
    engine.AddHook(FramePoint::InputPump, [&] {
        if (!pumped) input.Push({0, TouchPhase::Began, {10, 20}});
        pumped = true;
    });
    std::size_t seen = 0;
    // Takes the size in the middle of the frame, so the press must be listed before components
    // update, not merely by the time Step returns. If this hook never ran, seen would stay 0 and
    // fail the test.
    engine.AddHook(FramePoint::BeforeUpdate, [&] { seen = input.touches().size(); });
    engine.Step(0.1f);
    EXPECT_EQ(seen, 1u);
}

}  // namespace
}  // namespace longshot
