// Battle results with the experience bar and the level-up screens, the daily reward, and the
// stamina window with its countdown and the rewarded video.
#include <gtest/gtest.h>

#include "ProgressScene.h"
#include "menu/StaminaCountdown.h"
#include "platform/ads/DesktopRewardedVideo.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/ads/RewardedVideoSeam.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"

namespace longshot::test {
namespace {

using ResultsAndRewards = ProgressScene;

// The committed thresholds: 100, 264, 500, 816, ...
TEST_F(ResultsAndRewards, TheLevelBarIsTheShareOfTheCurrentLevelsSpan) {
    // The expected values for the top of the table are taken from the content itself, so the test
    // still holds when levels are added at the end.
    const auto& rows = content["LevelXP.json"]["LevelXP"];
    const int last = rows.back()["XP"].get<int>();
    // A share of -1 marks the case whose value is computed in the loop. The others are written
    // out: 182 XP lies 82 into the span of 164 between 100 and 264, which gives 0.5. A threshold
    // itself, such as 100 or 264, already belongs to the next level and shows an empty bar.
    struct Case {
        int xp;
        float share;
    } cases[] = {
        {0, 0.0f},          {50, 0.5f},  // below the first threshold: E / T[0]
        {100, 0.0f},        {182, 82.0f / 164.0f}, {264, 0.0f},
        {last - 1, -1.0f},  // just below the last: computed from its span
        {last, 1.0f},       {last + 5000, 1.0f},  // at or past the last: full (no next level)
    };
    OpenMenu();
    const int beforeLast = rows[rows.size() - 2]["XP"].get<int>();
    for (const Case& c : cases) {
        account.xp = static_cast<std::uint32_t>(c.xp);
        SendBalances();
        // One point short of the last threshold, the bar is the distance from the threshold before
        // it over the whole span, so just under 1.
        const float want = c.share >= 0 ? c.share
                                        : static_cast<float>(last - 1 - beforeLast) /
                                              static_cast<float>(last - beforeLast);
        EXPECT_FLOAT_EQ(menu().GetSliderXPValue(), want) << c.xp << " XP";
        EXPECT_FLOAT_EQ(ValueOf(menu().SliderLevel), want) << c.xp << " XP";
    }
}

// Battle only prepares the account and the preference, so it must be called before OpenMenu, whose
// first balances then bring up the results.
class BattleResultsShown : public ResultsAndRewards {
protected:
    // A battle that took the player from `before` to `after` experience, its results pending.
    void Battle(int before, int after, int levelBefore, int levelAfter, int usdAfter, int crystalsAfter) {
        account.xp = static_cast<std::uint32_t>(after);
        account.level = static_cast<std::uint8_t>(levelAfter);
        account.usd = static_cast<std::uint32_t>(usdAfter);
        account.crystals = static_cast<std::uint32_t>(crystalsAfter);
        // The record carries the gain and the total after the battle, which together give the
        // starting point: 900 with a gain of 300 means the bar starts from 600. The gain has to
        // fit 16 bits and must not be negative.
        account.battleXP = static_cast<std::uint16_t>(after - before);
        account.battleMoney = 240;
        account.battleKills = 3, account.battleShots = 9, account.battleHeadShots = 1;
        // Two of the three low bits are set, in line with the two award pictures out of three that
        // the first test expects in full white.
        account.battleAccuracy = 33, account.battleAwards = 0b101;
        (void)levelBefore;
        // This flag marks the results as pending; the menu sets it back to 0 when it shows them.
        PlayerPrefs::SetInt("flBattleResultsShow", 1);
    }
    // A failed assertion leaves only this helper, not the test that called it, so the screen is
    // then not closed and the later checks fail as well.
    void CloseLevelUp() {
        ASSERT_TRUE(Shown(menu().LevelUpScreen));
        menu().HideLevelUpScreen();
    }
};

TEST_F(BattleResultsShown, OneLevelGainedHoldsItsBonusBackUntilItsScreen) {
    // From shown level 4 (index 3, 500 XP) to level 5 (816): 1000 + 3 * 100 dollars, 5 crystals.
    Battle(600, 900, 3, 4, 20000, 50);
    OpenMenu();
    GUIMenuControl& m = menu();
    ASSERT_TRUE(Shown(m.BattleResults));
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 0);
    EXPECT_EQ(TextOf(m.xp), "300");
    EXPECT_EQ(TextOf(m.money), "240");
    EXPECT_EQ(TextOf(m.accuracy), "33");
    EXPECT_EQ(m.FirstBlood->color, Color::white);
    EXPECT_NE(m.Leader->color, Color::white);
    EXPECT_EQ(m.Magnat->color, Color::white);
    EXPECT_EQ(TextOf("TextBattleResults"), "Battle Results");
    // The record already holds the final 20000 dollars and 50 crystals. The menu shows them less
    // the bonus of 1300 and 5, hence 18700 and 45, until the level-up screen hands the bonus over.
    EXPECT_EQ(TextOf(m.USDBalance), "$ 18700");
    EXPECT_EQ(TextOf(m.CrystalBalance), "45");
    EXPECT_EQ(TextOf(m.TextLevel), "LVL 4");
    EXPECT_EQ(TextOf(m.TextCurLevel), "Level 4");
    // The bar starts where 600 XP stood in level 4 (500 .. 816).
    EXPECT_NEAR(ValueOf(m.sliderXP), 100.0f / 316.0f, 0.01f);

    // A repeat of the record meanwhile leaves the balances to the animation.
    SendBalances();
    EXPECT_EQ(TextOf(m.USDBalance), "$ 18700");
    EXPECT_EQ(TextOf(m.TextLevel), "LVL 4");
    EXPECT_FALSE(Shown(m.LevelUpScreen));
    // Long enough for the bar to fill the rest of level 4 and open the level-up screen, where it
    // stands at 0 for the new level.
    StepSeconds(2.0f);
    ASSERT_TRUE(Shown(m.LevelUpScreen));
    EXPECT_EQ(TextOf("TextHeaderLevelUP"), "LEVEL UP!");
    EXPECT_EQ(TextOf(m.newLevelUSD), "1300");
    EXPECT_EQ(TextOf(m.newLevelCrystal), "5");
    EXPECT_EQ(TextOf(m.USDBalance), "$ 20000");
    EXPECT_EQ(TextOf(m.TextLevel), "LVL 5");
    EXPECT_EQ(ValueOf(m.sliderXP), 0.0f);
    // It waits for the screen to close.
    StepSeconds(2.0f);
    EXPECT_EQ(ValueOf(m.sliderXP), 0.0f);
    CloseLevelUp();
    StepSeconds(2.0f);
    // 900 XP is 84 past 816 in a span of 404, so the bar comes to rest at about 0.208.
    EXPECT_NEAR(ValueOf(m.sliderXP), 84.0f / (1220.0f - 816.0f), 1e-5f);
    EXPECT_FLOAT_EQ(ValueOf(m.SliderLevel), ValueOf(m.sliderXP));
    EXPECT_EQ(TextOf(m.USDBalance), "$ 20000");

    // Shown once: the next refresh does not bring the results back.
    m.HideBattleResults();
    SendBalances();
    EXPECT_FALSE(Shown(m.BattleResults));
}

TEST_F(BattleResultsShown, ABattleWithoutALevelUpGrowsTheBarFromItsShareBeforeTheBattle) {
    // 600 to 700 XP, within shown level 4 (500 .. 816): from 100 / 316 to 200 / 316.
    Battle(600, 700, 3, 3, 20000, 50);
    OpenMenu();
    GUIMenuControl& m = menu();
    ASSERT_TRUE(Shown(m.BattleResults));
    // The tolerance is loose because the animation may already have moved by a frame; the resting
    // value is checked to 1e-5 further down.
    EXPECT_NEAR(ValueOf(m.sliderXP), 100.0f / 316.0f, 0.01f);
    EXPECT_EQ(TextOf(m.USDBalance), "$ 20000") << "no level-up bonus held back";
    EXPECT_EQ(TextOf(m.CrystalBalance), "50");
    EXPECT_EQ(TextOf(m.TextCurLevel), "Level 4");
    EXPECT_EQ(TextOf(m.TextNextLevel), "Level 5");
    // Half a second falls inside the animation: the bar must have left 0.316 and not yet have
    // reached 0.633, with a margin of 0.01 at both ends.
    StepSeconds(0.5f);
    const float halfway = ValueOf(m.sliderXP);
    EXPECT_GT(halfway, 100.0f / 316.0f + 0.01f);
    EXPECT_LT(halfway, 200.0f / 316.0f - 0.01f);
    StepSeconds(2.0f);
    EXPECT_FALSE(Shown(m.LevelUpScreen));
    EXPECT_NEAR(ValueOf(m.sliderXP), 200.0f / 316.0f, 1e-5f);
    EXPECT_FLOAT_EQ(ValueOf(m.SliderLevel), ValueOf(m.sliderXP));
    EXPECT_EQ(TextOf(m.TextLevel), "LVL 4");
    EXPECT_EQ(TextOf(m.USDBalance), "$ 20000");
}

TEST_F(BattleResultsShown, TwoLevelsInOneBattleAddBothBonusesOneScreenEach) {
    // From 50 XP (level 1) to 300 (level 3): 1000 + 5, then 1100 + 5.
    Battle(50, 300, 0, 2, 10000, 100);
    OpenMenu();
    GUIMenuControl& m = menu();
    // Both bonuses are held back at once: 10000 - 1000 - 1100 = 7900 dollars, and 100 - 5 - 5 = 90
    // crystals. Each level-up screen then returns its own share, first to 8900 and then to 10000.
    EXPECT_EQ(TextOf(m.USDBalance), "$ 7900");
    EXPECT_EQ(TextOf(m.CrystalBalance), "90");
    StepSeconds(2.0f);
    EXPECT_EQ(TextOf(m.newLevelUSD), "1000");
    EXPECT_EQ(TextOf(m.USDBalance), "$ 8900");
    CloseLevelUp();
    StepSeconds(2.0f);
    EXPECT_EQ(TextOf(m.newLevelUSD), "1100");
    EXPECT_EQ(TextOf(m.USDBalance), "$ 10000");
    EXPECT_EQ(TextOf(m.CrystalBalance), "100");
    EXPECT_EQ(TextOf(m.TextCurLevel), "Level 3");
    EXPECT_EQ(TextOf(m.TextNextLevel), "Level 4");
    CloseLevelUp();
    StepSeconds(2.0f);
    // 300 XP is 36 past 264, in the span of 236 that ends at 500.
    EXPECT_NEAR(ValueOf(m.sliderXP), 36.0f / 236.0f, 1e-5f);
}

// The reward window holds its amount back until it closes, and closing it shows the main menu:
// battle results pending behind it come with the next refresh after the one that showed it,
// whether the window is still open then or not.
TEST_F(ResultsAndRewards, TheDailyRewardHoldsItsAmountBackAndPendingResultsWaitForTheNextRefresh) {
    // Reward 4 is worth 1500 dollars and 5 crystals here: the window opens over 3500 and 15, and
    // closing it brings the totals to 5000 and 20.
    account.usd = 5000, account.crystals = 20, account.typeReward = 4;
    PlayerPrefs::SetInt("flBattleResultsShow", 1);
    OpenMenu();
    GUIMenuControl& m = menu();
    ASSERT_TRUE(Shown(m.DailyReward));
    EXPECT_EQ(m.CanvasRewardDay4->alpha, 1.0f);
    EXPECT_EQ(m.CanvasRewardDay1->alpha, 0.5f);
    EXPECT_EQ(TextOf("TextDailyReward"), "Daily Reward");
    EXPECT_EQ(TextOf(m.USDBalance), "$ 3500");
    EXPECT_EQ(TextOf(m.CrystalBalance), "15");
    EXPECT_FALSE(Shown(m.BattleResults)) << "not with the refresh that shows the reward";
    m.HideDailyReward();
    EXPECT_FALSE(Shown(m.DailyReward));
    EXPECT_TRUE(Shown(m.MainBackground));
    EXPECT_EQ(TextOf(m.USDBalance), "$ 5000");
    EXPECT_EQ(TextOf(m.CrystalBalance), "20");
    EXPECT_FALSE(Shown(m.BattleResults)) << "closing the reward refreshes nothing";
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 1);
    // The account still has its reward type of 4, so the window staying closed below is the menu's
    // doing and not the effect of a changed account.
    SendBalances();
    EXPECT_TRUE(Shown(m.BattleResults));
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 0);
    EXPECT_FALSE(Shown(m.DailyReward)) << "shown once";
}

// Differs from the test before in that the reward window is never closed: the second refresh alone
// brings the results.
TEST_F(ResultsAndRewards, PendingResultsComeWithTheNextRefreshEvenOverTheOpenRewardWindow) {
    account.typeReward = 2;
    PlayerPrefs::SetInt("flBattleResultsShow", 1);
    OpenMenu();
    GUIMenuControl& m = menu();
    ASSERT_TRUE(Shown(m.DailyReward));
    EXPECT_FALSE(Shown(m.BattleResults));
    SendBalances();
    EXPECT_TRUE(Shown(m.BattleResults));
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 0);
}

// Minutes are not split into hours, so 3600 seconds read 60:00 and 3661 read 61:01.
TEST(StaminaCountdown, MinutesWithoutALeadingZeroAndTwoDigitSeconds) {
    const std::pair<int, const char*> cases[] = {{247, "4:07"}, {65, "1:05"}, {64, "1:04"},
                                                 {60, "1:00"}, {59, "0:59"}, {600, "10:00"},
                                                 {3599, "59:59"}, {3600, "60:00"}, {3661, "61:01"}};
    for (const auto& [seconds, text] : cases) EXPECT_EQ(StaminaCountdownText(seconds), text) << seconds;
}

class StaminaWindow : public ResultsAndRewards {
protected:
    void SetUp() override {
        ResultsAndRewards::SetUp();
        // Has to follow the base SetUp, which replaces the whole account with a new one.
        account.stamina = 0;
    }
    // Puts in a provider whose video runs for three seconds and ends with the given outcome. It
    // can be called before OpenMenu or again while the menu is up, since it initialises the
    // provider itself.
    void WithVideo(std::optional<AdsOutcome> forced) {
        engine.Service<RewardedVideoSeam>().video =
            std::make_unique<DesktopRewardedVideo>(DesktopRewardedVideoOptions{forced, 3.0f}, engine);
        // The menu initialises the provider it finds at its start; a later one here.
        engine.Service<RewardedVideoSeam>().video->Initialize("game", false);
    }
};

TEST_F(StaminaWindow, CountsDownOnceASecondAndANewWindowStopsTheOldCount) {
    OpenMenu();
    account.usd = 1;  // any change: the record is what the window counts from
    // The 65 seconds travel in the record beside the account, and the window reads them when it is
    // shown.
    SendBalances(65);
    GUIMenuControl& m = menu();
    m.ShowStaminaOrShowVideo();
    EXPECT_EQ(TextOf("TimeToStaminaAdd"), "1:05");
    StepSeconds(1.01f);
    EXPECT_EQ(TextOf("TimeToStaminaAdd"), "1:04");
    SendBalances(600);
    EXPECT_EQ(TextOf("TimeToStaminaAdd"), "1:04") << "the count is not re-read";
    m.ShowStaminaOrShowVideo();
    EXPECT_EQ(TextOf("TimeToStaminaAdd"), "10:00");
    // Three steps from 600 give 597, or 9:57. The extra hundredth of a second carries the clock
    // safely past the third step in spite of rounding in the frame times.
    StepSeconds(3.01f);
    EXPECT_EQ(TextOf("TimeToStaminaAdd"), "9:57") << "two countdowns would step twice a second";
    m.HideBuyStaminaOrShowVideo();
    EXPECT_FALSE(Shown(m.Stamina));

    SendBalances(0);
    m.ShowStaminaOrShowVideo();
    EXPECT_EQ(TextOf("TimeToStaminaAdd"), "9:57") << "a count of 0 leaves the label";
}

TEST_F(StaminaWindow, PayingSendsTheRequestAndCloses) {
    OpenMenu();
    menu().ShowStaminaOrShowVideo();
    // Option 0 pays and sends its request at once; option 1, used in the tests below, plays a
    // video first.
    menu().BuyStaminaOrShowVideo(0);
    EXPECT_EQ(LastRequest(), (Bytes{33, 0}));
    EXPECT_FALSE(Shown(menu().Stamina));
}

TEST_F(StaminaWindow, OnlyAFinishedVideoAsksForTheReward) {
    struct Case {
        AdsOutcome outcome;
        bool rewarded;
        Logging::Level level;
        const char* line;
    } cases[] = {
        {AdsOutcome::Finished, true, Logging::Level::Info, ""},
        {AdsOutcome::Skipped, false, Logging::Level::Warning, "The player skipped the video - DO NOT REWARD!"},
        {AdsOutcome::Failed, false, Logging::Level::Error, "Video failed to show"},
    };
    bool opened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        WithVideo(c.outcome);
        // One menu serves all the cases. It is opened after the first provider is in place, and
        // later cases only swap the provider.
        if (!opened) OpenMenu(), opened = true;
        Logging::Memory().Clear();
        menu().ShowStaminaOrShowVideo();
        const std::int64_t before = RequestsSent();
        menu().BuyStaminaOrShowVideo(1);
        EXPECT_FALSE(Shown(menu().Stamina)) << "the window closes while the video plays";
        // The two waits sit on either side of the three-second video: nothing may be sent at 2.9
        // seconds, and the outcome must have arrived by 3.2.
        StepSeconds(2.9f);
        EXPECT_EQ(RequestsSent(), before);
        StepSeconds(0.3f);
        EXPECT_EQ(RequestsSent(), before + (c.rewarded ? 1 : 0));
        if (c.rewarded) {
            EXPECT_EQ(LastRequest(), (Bytes{33, 1}));
        }
        // The other two outcomes send nothing and leave a log line instead. The log was cleared at
        // the start of the case, so a line from an earlier one cannot satisfy the check.
        if (!c.rewarded) {
            EXPECT_TRUE(Logging::Memory().Contains(c.level, c.line));
        }
    }
}

TEST_F(StaminaWindow, NoVideoReadySendsNothingAndAnAnswerAfterTheSceneIsGoneReachesNobody) {
    WithVideo(AdsOutcome::Unavailable);
    OpenMenu();
    const std::int64_t before = RequestsSent();
    menu().ShowStaminaOrShowVideo();
    menu().BuyStaminaOrShowVideo(1);
    StepSeconds(1.0f);
    EXPECT_FALSE(Shown(menu().Stamina));
    EXPECT_EQ(RequestsSent(), before);

    // The video outlives the menu scene (forced to finish whatever happens to its overlay).
    WithVideo(AdsOutcome::Finished);
    // The video starts while the menu exists, and the empty scene loaded next destroys the menu
    // before the answer comes. Four seconds are enough for the three-second video to end, and the
    // request count is read from the static client, which does not need the menu.
    menu().BuyStaminaOrShowVideo(1);
    engine.RegisterScene("Elsewhere", [](Engine&) {});
    engine.LoadScene("Elsewhere");
    StepSeconds(4.0f);
    EXPECT_EQ(RequestsSent(), before) << "a destroyed menu was asked to reward";
}

}  // namespace
}  // namespace longshot::test
