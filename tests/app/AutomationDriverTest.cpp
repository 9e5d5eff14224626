/*
 * Scripts are run as text through the automation driver inside a test engine, and the tests check
 * the resulting status, the output and error texts, and the state left in the scene's components.
 * A run goes on until the script ends, a step fails or the application quits, and it leaves the
 * engine quitting. Tests that run several scripts therefore call NewScene before each one. Failure
 * tests match the message's line number, expectation and finding, so the wording and the scene's
 * values must change together. The last test calls the screen-to-window conversion directly,
 * without an engine.
 */
#include "DriverFixture.h"
#include "app/automation/WindowPixels.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

#include <algorithm>

namespace longshot::automation::test {
namespace {

using ::testing::HasSubstr;

TEST_F(DriverTest, EveryCommandOnceAgainstTheScene) {
    ScriptRun run = Run(R"(# waits on conditions, not on durations
wait-until-active Canvas/Status 5
expect-text Status "Connecting\nplease wait"
wait-until-text Message "Connected" 5
expect-active Canvas/Menu/Play
expect-inactive Flash
click Play
wait 0.2
expect-inactive Flash
expect-seen Flash "Go!"
expect-seen Canvas/Menu/Title
expect-seen Menu/Title "Longshot"
expect-seen Canvas "Go!"
expect-pref played 1
expect-value Bar 0.5
expect-value Ring 0.25 0.001
expect-value Fade 0.75
expect-value Panel 0.8
expect-value Reward 0.5
wait-until-value Bar 0.5 0 5
drag Dial 40 -20 4
touch began 100 100 3
touch stationary 100 100 3
touch moved 120 90 3
touch ended 120 90 3
locate Menu/Play
dump
quit
expect-text Title "never checked, the script has quit"
)");
    EXPECT_EQ(run.status, kPassed) << run.err;
    EXPECT_EQ(run.err, "");

    auto* dial = Find<DialControl>("Dial");
    ASSERT_NE(dial, nullptr);
    EXPECT_TRUE(dial->began);
    EXPECT_TRUE(dial->ended);
    // The drag's last argument, 4, is the number of moves: four events whose deltas must add up to
    // the full (40, -20).
    EXPECT_EQ(dial->events, 4);
    EXPECT_FLOAT_EQ(dial->total.x, 40);
    EXPECT_FLOAT_EQ(dial->total.y, -20);

    // Each touch command is one frame of the touch list, in order.
    auto* recorder = Find<TouchRecorder>("Touches");
    ASSERT_NE(recorder, nullptr);
    std::vector<TouchPhase> phases;
    // The recorder also holds the drag's touches, so only finger 3, the one the script's touch
    // commands name, is kept.
    for (const auto& seen : recorder->seen)
        if (seen.touch.fingerId == 3) phases.push_back(seen.touch.phase);
    EXPECT_THAT(phases, ::testing::ElementsAre(TouchPhase::Began, TouchPhase::Stationary,
                                               TouchPhase::Moved, TouchPhase::Ended));
    // Holds because the touch commands come after the drag; a later step that touches the screen
    // would change the last entry.
    EXPECT_EQ(recorder->seen.back().touch.position, Vector2(120, 90));
    // The drag pressed with a pointer of its own, never a finger a script may use.
    int dragTouches = 0;
    for (const auto& seen : recorder->seen) {
        EXPECT_TRUE(seen.touch.fingerId == 3 || seen.touch.fingerId == kDragPointerId)
            << seen.touch.fingerId;
        dragTouches += seen.touch.fingerId == kDragPointerId;
    }
    // Without this the loop above would also pass if the drag had left no touch in the record.
    EXPECT_GT(dragTouches, 0);

    // Headless, where a widget lies is the engine's own pixels.
    EXPECT_THAT(run.out, HasSubstr("Menu/Play 100 100 100 50\n"));
    // Comment lines count in the numbering, so a line added to or removed from the script above
    // dump changes this 27.
    EXPECT_THAT(run.out, HasSubstr("# dump at line 27"));
    EXPECT_THAT(run.out, HasSubstr("Title text \"Longshot\""));
    EXPECT_THAT(run.out, HasSubstr("Locked button unpressable"));
}

TEST_F(DriverTest, AFailedExpectationPrintsTheLineWhatWasExpectedAndTheScreen) {
    ScriptRun run = Run("wait 0.1\nexpect-text Title \"Shotlong\"\nquit\n");
    EXPECT_EQ(run.status, kStepFailed);
    EXPECT_THAT(run.err, HasSubstr("line 2: expect-text Title \"Shotlong\"\n"));
    EXPECT_THAT(run.err, HasSubstr("  expected: Title to show \"Shotlong\"\n"));
    EXPECT_THAT(run.err, HasSubstr("  found: Title shows \"Longshot\"\n"));
    EXPECT_THAT(run.err, HasSubstr("  the screen holds:\n    Canvas\n"));
    EXPECT_THAT(run.err, HasSubstr("Play button\n"));
    // A failed step ends the application too, without reaching the script's own quit.
    EXPECT_TRUE(engine().isQuitting());
}

TEST_F(DriverTest, EachKindOfFailedStep) {
    struct Case {
        const char* script;
        const char* found;
    };
    // Each script fails on its last line. "lash" must not match Flash, so names are compared
    // whole. Panel has its value from its child Inner: 0.8 is 0.3 away from the wanted 0.5, beyond
    // the tolerance of 0.1, and the message names Inner rather than Panel.
    const Case cases[] = {
        {"click Locked", "found: Locked is not interactable"},
        {"click Status", "found: Status is hidden"},
        {"click Nowhere", "found: there is no Nowhere"},
        {"click Title", "found: Title is not a button"},
        {"click Covered", "found: Modal lies over it at (150, 425)"},
        {"locate Status", "found: Status is hidden"},
        {"locate Nowhere", "found: there is no Nowhere"},
        {"locate Touches", "found: Touches is not a widget"},
        {"drag Title 10 0", "found: nothing at (700, 670) takes a drag"},
        {"wait-until-active Canvas/Nowhere 0.5",
         "expected: Canvas/Nowhere to be shown within 0.5 s\n  found: there is no Canvas/Nowhere"},
        {"wait-until-text Message \"Done\" 2",
         "expected: Message to show \"Done\" within 2 s\n  found: Message shows \"Connected\""},
        {"expect-active Flash", "found: Flash is hidden"},
        {"expect-inactive Title", "found: Title is shown"},
        {"expect-seen Flash", "found: Flash was not shown since the script began"},
        {"expect-seen lash", "found: lash was not shown since the script began"},
        {"expect-seen Title \"Go!\"", "found: Title was shown with \"Longshot\""},
        {"expect-text Menu \"x\"", "found: Menu shows \"Longshot\""},
        {"expect-text Bar \"x\"", "found: Bar has no text"},
        {"expect-value Bar 0.7", "found: the slider value of Bar is 0.5"},
        {"expect-value Panel 0.5 0.1", "found: the slider value of Inner is 0.8\n"},
        {"expect-value Reward 1", "found: the group alpha of Reward is 0.5"},
        {"expect-value Title 1", "found: Title has no slider, image or group"},
        {"wait-until-value Bar 0.7 0.1 1",
         "expected: the value of Bar to be 0.7 (within 0.1) within 1 s\n  found: the slider value "
         "of Bar is 0.5"},
        {"expect-pref played 1",
         "expected: the preference played to be 1\n  found: it is not set"},
        {"click Play\nexpect-pref played 2", "found: it is 1"},
    };
    for (const Case& c : cases) {
        NewScene();
        ScriptRun run = Run(c.script, 600);
        EXPECT_EQ(run.status, kStepFailed) << c.script;
        const std::string_view script = c.script;
        const std::size_t lastLine = script.rfind('\n');
        // Lines count from 1: "click Play\nexpect-pref played 2" holds one newline, so the failing
        // line is 2.
        const int failing = 1 + static_cast<int>(std::count(script.begin(), script.end(), '\n'));
        // The message quotes only the failing line, so a script of several lines is cut after its
        // last newline; without a newline, rfind gives npos and the whole script is used.
        EXPECT_THAT(run.err,
                    HasSubstr(fmt::format("line {}: {}\n", failing,
                                          lastLine == std::string_view::npos
                                              ? script
                                              : script.substr(lastLine + 1))))
            << c.script;
        EXPECT_THAT(run.err, HasSubstr(c.found)) << c.script;
    }
}

// expect-text, wait-until-text and expect-seen read the same text: the object's own enabled Text
// before any child's, a disabled one skipped.
TEST_F(DriverTest, TheTextChecksAgreeOnWhichTextAnObjectShows) {
    ScriptRun run = Run(R"(wait 0.1
expect-text Banner "Own"
wait-until-text Banner "Own" 1
expect-seen Banner "Own"
expect-text Muted "On"
wait-until-text Muted "On" 1
expect-seen Muted "On"
quit
)");
    EXPECT_EQ(run.status, kPassed) << run.err;
    for (const char* script : {"wait 0.1\nexpect-seen Muted \"Off\"",
                               "wait 0.1\nexpect-text Muted \"Off\""}) {
        NewScene();
        ScriptRun failed = Run(script, 600);
        EXPECT_EQ(failed.status, kStepFailed) << script;
        // The message must quote the enabled text, which shows that both commands passed over
        // "Off" and did not merely fail to find a text.
        EXPECT_THAT(failed.err, HasSubstr("\"On\"")) << script;
    }
}

TEST_F(DriverTest, AnExpectSeenFailureSaysWhenTheRecordIsFull) {
    // The first frame alone holds more paths than this; Flash is shown only after a click.
    ScriptRun run = Run("click Play\nwait 0.1\nexpect-seen Flash\n", 600, 5);
    EXPECT_EQ(run.status, kStepFailed);
    EXPECT_THAT(run.err, HasSubstr("found: Flash was not shown since the script began; the record "
                                   "of what was shown is full (5 entries)"));
}

TEST_F(DriverTest, APreferenceNeverSetReadsZero) {
    // An unset key passes only against 0; compared with 1 it fails as "it is not set", as the
    // table of failed steps checks.
    ScriptRun run = Run("expect-pref never-set 0\n");
    EXPECT_EQ(run.status, kPassed) << run.err;
}

TEST_F(DriverTest, APathTriesEachObjectOfItsFirstName) {
    // The last check passes because expect-inactive also accepts a path that leads to no object.
    ScriptRun run = Run("wait 0.1\nexpect-active Twin/Left\nexpect-active Canvas/Twin/Right\n"
                        "expect-text Twin/Right \"R\"\nexpect-inactive Twin/Nowhere\nquit\n");
    EXPECT_EQ(run.status, kPassed) << run.err;
}

TEST_F(DriverTest, WaitsAndTimeOutsFollowTheRealTimeClock) {
    // The 5 is an upper limit, not a duration: the wait ends in the frame where the condition
    // holds, so the clock stands near 0.5 s.
    ScriptRun run = Run("wait-until-active Status 5\nquit\n");
    EXPECT_EQ(run.status, kPassed) << run.err;
    // Status shows at 0.5 s; the driver looks at the end of each frame.
    EXPECT_NEAR(engine().realtimeSinceStartup(), 0.5, 2 * kFrame);
}

TEST_F(DriverTest, TheScriptEndingQuitsTheApplication) {
    ScriptRun run = Run("expect-active Title\n");
    EXPECT_EQ(run.status, kPassed) << run.err;
    EXPECT_TRUE(engine().isQuitting());
    // The engine must stop as soon as the last step is done, without idling on for further frames.
    EXPECT_LE(engine().frameCount(), 2);
}

TEST_F(DriverTest, AnApplicationThatQuitsBeforeTheScriptEndsFailsIt) {
    // The quit has to come while the wait of 1 s is still pending, so ten frames must stay shorter
    // than that. The driver then blames the unfinished step, whereas a script that reaches its end
    // passes.
    engine().AddHook(FramePoint::FrameEnd, [this] {
        if (engine().frameCount() == 10) engine().Quit();
    });
    ScriptRun run = Run("wait 1\nexpect-active Title\n");
    EXPECT_EQ(run.status, kStepFailed);
    EXPECT_THAT(run.err,
                HasSubstr("line 1: wait 1\n  the application quit before this step was done"));
}

// A window shows the engine's screen scaled over its drawable, y down from its top-left; locate
// answers in those pixels so that a real pointer can be sent there.
TEST_F(DriverTest, LocateAnswersInTheWindowsPixelsWhenAWindowShowsTheEngine) {
    struct Case {
        int drawableWidth, drawableHeight;
        const char* answer;
    };
    // Play: 100 × 50 at (100, 100) from the bottom-left of a 1280 × 720 screen.
    const Case cases[] = {
        {1280, 720, "Play 100 570 100 50\n"},
        {2560, 1440, "Play 200 1140 200 100\n"},
        {1600, 900, "Play 125 713 125 62\n"},  // edges at half pixels round away from zero
    };
    // Edges are rounded first and the size is their difference. At 1600 × 900 the scale is 1.25:
    // the top edge is (720 - 150) × 1.25 = 712.5, rounded to 713, the bottom edge is 620 × 1.25 =
    // 775, and the height is 775 - 713 = 62, not 63.
    for (const Case& c : cases) {
        NewScene();
        // Setting this conversion switches locate from engine pixels to window pixels. It captures
        // c by reference, so it must not be called once cases is gone.
        engine().Service<WindowPixels>().fromScreen = [&](const Rect& screen) {
            return ScreenToWindow(screen, engine().screenWidth(), engine().screenHeight(),
                                  c.drawableWidth, c.drawableHeight);
        };
        ScriptRun run = Run("wait 0.1\nlocate Play\nquit\n");
        EXPECT_EQ(run.status, kPassed) << run.err;
        EXPECT_EQ(run.out, c.answer) << c.drawableWidth << " x " << c.drawableHeight;
    }
}

TEST(WindowPixels, TheBattlesSmallerScreenScalesToTheWholeWindow) {
    // The battle's 1024 × 576 drawn over a 1280 × 720 window: its centre is the window's.
    const Rect centre = ScreenToWindow({502, 278, 20, 20}, 1024, 576, 1280, 720);
    // The scale is 1280 / 1024 = 1.25, so the centre (512, 288) lands on (640, 360) and a side of
    // 20 becomes 25.
    EXPECT_FLOAT_EQ(centre.x + centre.width / 2, 640);
    EXPECT_FLOAT_EQ(centre.y + centre.height / 2, 360);
    EXPECT_FLOAT_EQ(centre.width, 25);
    // The screen's top-left corner is the window's, its bottom-right the window's.
    EXPECT_EQ(ScreenToWindow({0, 556, 20, 20}, 1024, 576, 1280, 720), (Rect{0, 0, 25, 25}));
    // The vertical axis flips: the rectangle's top edge is at 20 from the bottom, so its y is (576
    // - 20) × 1.25 = 695, and 695 + 25 reaches the window's bottom at 720.
    EXPECT_EQ(ScreenToWindow({1004, 0, 20, 20}, 1024, 576, 1280, 720),
              (Rect{1255, 695, 25, 25}));
    // A screen without a size gives an empty rectangle, as no scale can be computed from zero.
    EXPECT_EQ(ScreenToWindow({0, 0, 20, 20}, 0, 0, 1280, 720), Rect{});
}

}  // namespace
}  // namespace longshot::automation::test
