// The desktop rewarded video: each forced outcome, answered only after frames.
#include <optional>

#include <gtest/gtest.h>

#include "platform/ads/DesktopRewardedVideo.h"
#include "platform/engine/Engine.h"

namespace longshot {
namespace {

TEST(DesktopRewardedVideo, EachForcedOutcomeAnswersAfterItsFrames) {
    struct Case {
        const char* setting;
        bool ready;
        ShowResult result;
    } cases[] = {
        {"finished", true, ShowResult::Finished},
        {"skipped", true, ShowResult::Skipped},
        {"failed", true, ShowResult::Failed},
        {"unavailable", false, ShowResult::Failed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setting);
        Engine engine;
        auto outcome = ParseAdsOutcome(c.setting);
        ASSERT_TRUE(outcome);
        DesktopRewardedVideo ads({*outcome, 2}, engine);
        EXPECT_FALSE(ads.IsReady("Stamina")) << "ready before Initialize";
        ads.Initialize("game", false);
        EXPECT_EQ(ads.IsReady("Stamina"), c.ready);

        std::optional<ShowResult> shown;
        ads.Show("Stamina", [&](ShowResult result) { shown = result; });
        EXPECT_FALSE(shown);
        engine.Step(1.0f / 60);
        EXPECT_FALSE(shown);
        engine.Step(1.0f / 60);
        ASSERT_TRUE(shown);
        EXPECT_EQ(*shown, c.result);
    }
    EXPECT_FALSE(ParseAdsOutcome("Finished"));
    EXPECT_FALSE(ParseAdsOutcome(""));
}

TEST(DesktopRewardedVideo, NotInitialisedFailsAndAGoneProviderNeverAnswers) {
    Engine engine;
    std::optional<ShowResult> shown;
    {
        DesktopRewardedVideo ads({AdsOutcome::Finished, 1}, engine);
        ads.Show("Stamina", [&](ShowResult result) { shown = result; });
        engine.Step(1.0f / 60);
        EXPECT_EQ(shown, ShowResult::Failed);
        shown.reset();
        ads.Initialize("game", false);
        ads.Show("Stamina", [&](ShowResult result) { shown = result; });
    }
    engine.Step(1.0f / 60);
    EXPECT_FALSE(shown);
}

}  // namespace
}  // namespace longshot
