// The desktop rewarded video: its overlay counts three seconds down and answers Finished, or
// Skipped from its skip button; a forced outcome answers whatever the player does; a video that
// is never ready fails on the next frame; an answer never outlives its provider.
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "platform/ads/DesktopRewardedVideo.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace longshot {
namespace {

// Runs rewarded videos in simulated time, stepping an Engine by a sixtieth of a second instead of
// waiting. The first test takes a table of outcomes through RewardedVideoRun, which looks up the
// overlay's objects by name; the other two call the provider directly, where no overlay may
// appear, the scene changes, the overlay is destroyed or the provider goes away first. Results
// arrive through the callback handed to Show, and an empty optional means that no answer has come
// yet.
constexpr float kFrame = 1.0f / 60.0f;

class RewardedVideoRun {
public:
    explicit RewardedVideoRun(std::optional<AdsOutcome> forced) : ads_({forced, 3.0f}, engine) {
        ads_.Initialize("game", false);
    }
    void Show() {
        ads_.Show("Stamina", [this](ShowResult result) {
            ++answers;
            shown = result;
        });
    }
    // Rounds up to whole frames, and the float sum may cost one step more, so the checks stay
    // about a tenth of a second clear of the three-second end.
    void StepSeconds(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }
    // Gives a placeholder when no overlay is up, so that a missing one shows as a failed
    // comparison.
    static std::string Countdown() {
        GameObject* countdown = GameObject::Find(kRewardedVideoCountdownName);
        return countdown ? countdown->GetComponent<Text>()->text : "(no overlay)";
    }
    // The overlay must be up, as the found button is used directly.
    static void PressSkip() { GameObject::Find(kRewardedVideoSkipName)->GetComponent<Button>()->Press(); }

    // Declared before ads_, so it is constructed before the provider receives it and destroyed
    // after it.
    Engine engine;
    std::optional<ShowResult> shown;
    int answers = 0;

private:
    DesktopRewardedVideo ads_;
};

TEST(DesktopRewardedVideo, TheOverlayCountsDownAndAnswersOnceAtItsEndOrAtTheSkip) {
    struct Case {
        const char* name;
        std::optional<AdsOutcome> forced;
        bool skip;  // pressed after one second
        ShowResult result;
        // Read only by the rows that don't press skip; the others are checked right after the
        // press.
        float answeredBy;  // seconds after Show
    } cases[] = {
        {"played through", std::nullopt, false, ShowResult::Finished, 3.1f},
        {"skipped", std::nullopt, true, ShowResult::Skipped, 1.0f},
        {"forced finished, skip pressed", AdsOutcome::Finished, true, ShowResult::Finished, 1.0f},
        {"forced skipped", AdsOutcome::Skipped, false, ShowResult::Skipped, 3.1f},
        {"forced failed", AdsOutcome::Failed, false, ShowResult::Failed, 3.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RewardedVideoRun run(c.forced);
        run.Show();
        // No step has run yet, so Show itself must have put up the overlay with its first number.
        EXPECT_EQ(run.Countdown(), "3");
        run.StepSeconds(1.0f);
        EXPECT_FALSE(run.shown);
        EXPECT_EQ(run.Countdown(), "2");
        if (c.skip) {
            run.PressSkip();
            // Checked without a step in between: the press must answer at once, with the forced
            // result where there is one.
            EXPECT_EQ(run.shown, c.result);
        } else {
            run.StepSeconds(1.9f);
            EXPECT_FALSE(run.shown) << "answered before its three seconds";
            // For 3.1 this adds 0.2 s to the 2.9 s already stepped, just past the end.
            run.StepSeconds(c.answeredBy - 2.9f);
            EXPECT_EQ(run.shown, c.result);
        }
        // A further second would bring out a second answer.
        run.StepSeconds(1.0f);
        EXPECT_EQ(run.answers, 1);
        EXPECT_EQ(GameObject::Find(kRewardedVideoOverlayName), nullptr) << "the overlay stays up";
    }
}

TEST(DesktopRewardedVideo, NeverReadyOrNotInitialisedFailsOnTheNextFrameWithoutAnOverlay) {
    for (bool initialise : {false, true}) {
        Engine engine;
        DesktopRewardedVideo ads({AdsOutcome::Unavailable, 3.0f}, engine);
        if (initialise) ads.Initialize("game", false);
        EXPECT_FALSE(ads.IsReady("Stamina"));
        std::optional<ShowResult> shown;
        ads.Show("Stamina", [&](ShowResult result) { shown = result; });
        EXPECT_FALSE(shown) << "answered inside Show";
        EXPECT_EQ(GameObject::Find(kRewardedVideoOverlayName), nullptr);
        engine.Step(kFrame);
        EXPECT_EQ(shown, ShowResult::Failed);
    }
    EXPECT_FALSE(ParseAdsOutcome("Finished"));
    EXPECT_FALSE(ParseAdsOutcome(""));
}

TEST(DesktopRewardedVideo, PlaysOnOverASceneChangeFailsWhenDestroyedAndNeverOutlivesItsProvider) {
    Engine engine;
    engine.RegisterScene("Other", [](Engine&) {});
    // Outlives the provider's block, so the last callback's target is still valid when the check
    // after the block reads it.
    std::optional<ShowResult> shown;
    {
        DesktopRewardedVideo ads({AdsOutcome::Finished, 3.0f}, engine);
        ads.Initialize("game", false);
        ads.Show("Stamina", [&](ShowResult result) { shown = result; });
        engine.Step(kFrame);
        engine.LoadScene("Other");
        // 200 steps are about 3.3 s, enough for the video to end in the new scene.
        for (int i = 0; i < 200; ++i) engine.Step(kFrame);
        EXPECT_EQ(shown, ShowResult::Finished);

        shown.reset();
        ads.Show("Stamina", [&](ShowResult result) { shown = result; });
        engine.Step(kFrame);
        Destroy(GameObject::Find(kRewardedVideoOverlayName));
        engine.Step(kFrame);
        EXPECT_EQ(shown, ShowResult::Failed) << "forced or not, a video taken down did not finish";

        shown.reset();
        ads.Show("Stamina", [&](ShowResult result) { shown = result; });
    }
    // Four seconds, longer than the video that was still pending when its provider was destroyed.
    for (int i = 0; i < 240; ++i) engine.Step(kFrame);
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace longshot
