// Battle results, experience and level-up. The master has credited everything already; the
// results screen shows the last battle, and an animation fills the experience bar, stopping at
// each level gained on a level-up screen that adds that level's bonuses to the balances shown.
#include <algorithm>
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuWidgets.h"
#include "menu/content/StorePrices.h"
#include "network/BalancesRecord.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {

using namespace menu_widgets;

namespace {

constexpr int kTextLevel = 7;  // "Level "
constexpr int kTextLevelUp = 14;
constexpr int kTextSkillPoints = 15;
constexpr int kMainMenuTextLevel = 1;  // "LVL "
constexpr int kTicks = 100;
constexpr const char* kBattleResultsPending = "flBattleResultsShow";  // 1 after a battle
// The labels of the results screen and their texts.
constexpr std::pair<const char*, int> kLabels[] = {
    {"TextBattleResults", 1}, {"Text XP Header", 2},  {"Text Kills Header", 3},
    {"Text Shots Header", 4}, {"Text HS Header", 5},  {"Text Acc Header", 6},
    {"Text FirstBlood", 8},   {"TextBonusFB", 9},     {"Text Leader", 10},
    {"TextBonusLeader", 11},  {"Text Magnat", 12},    {"TextMagnet", 13},
};

// The part of the span from `reached` to `next` that `experience` has covered. Our decision:
// with no next threshold (at or beyond the last) or a span of no width the level counts as full.
float ShareOfSpan(std::int64_t experience, std::int64_t reached, std::int64_t next) {
    if (next <= reached) return 1.0f;
    return static_cast<float>(experience - reached) / static_cast<float>(next - reached);
}

// The share of level index `level` that experience E has covered: E / T[0] below the first
// threshold, else between T[level - 1] and T[level].
float LevelShare(const std::vector<LevelParams>& t, int level, std::int64_t experience) {
    if (t.empty()) return 0.0f;
    if (level <= 0) return ShareOfSpan(experience, 0, t[0].XP);
    if (level >= static_cast<int>(t.size())) return 1.0f;
    return ShareOfSpan(experience, t[level - 1].XP, t[level].XP);
}

}  // namespace

bool GUIMenuControl::InitXPForLevel() {
    if (XpForlevels) return true;  // read once per controller
    if (!content) return false;
    XpForlevels = content->Levels();
    return true;
}

float GUIMenuControl::GetSliderXPValue() const {
    if (!XpForlevels || XpForlevels->LevelXP.empty()) return 0.0f;
    const std::int32_t experience = CurrentBalances()->xp;
    return LevelShare(XpForlevels->LevelXP, LevelsPassed(*XpForlevels, experience), experience);
}

void GUIMenuControl::ShowBattleResults() {
    HideAllWindow();
    Show(UpperShevron);
    Show(BattleResults);
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    SetText(xp, std::to_string(balances->battleXP));
    SetText(money, std::to_string(balances->battleMoney));
    SetText(kills, std::to_string(balances->battleKills));
    SetText(shots, std::to_string(balances->battleShots));
    SetText(headShots, std::to_string(balances->battleHeadShots));
    SetText(accuracy, std::to_string(balances->battleAccuracy));
    // Awards not won keep the scene's colour.
    const std::pair<bool, std::pair<Ref<Text>*, Ref<Text>*>> awards[] = {
        {balances->FirstBlood(), {&FirstBlood, &FirstBloodBonus}},
        {balances->Leader(), {&Leader, &LeaderBonus}},
        {balances->Magnate(), {&Magnat, &MagnatBonus}},
    };
    for (const auto& [won, widgets] : awards) {
        if (!won) continue;
        for (Ref<Text>* widget : {widgets.first, widgets.second})
            if (*widget) (*widget)->color = Color::white;
    }
    for (const auto& [label, row] : kLabels)
        SetShownText(label, Translations::GetTextBattleResults(row));
    StartCoroutine(SliderXPAnim());
}

void GUIMenuControl::ShowPendingBattleResults() {
    if (PlayerPrefs::GetInt(kBattleResultsPending) != 1) return;
    ShowBattleResults();
    PlayerPrefs::SetInt(kBattleResultsPending, 0);
}

Routine GUIMenuControl::SliderXPAnim() {
    if (!XpForlevels || XpForlevels->LevelXP.empty()) co_return;
    flSliderXPAnimRunning = true;
    const std::vector<LevelParams>& T = XpForlevels->LevelXP;
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    auto showLevel = [this](int textLevel) {
        SetText(TextCurLevel, Translations::GetTextBattleResults(kTextLevel) + std::to_string(textLevel));
        SetText(TextNextLevel,
                Translations::GetTextBattleResults(kTextLevel) + std::to_string(textLevel + 1));
    };
    auto showMoney = [this](int usdInt, int crystalInt) {
        SetText(CrystalBalance, std::to_string(crystalInt));
        SetText(USDBalance, "$ " + std::to_string(usdInt));
    };
    auto setBar = [this](float value) {
        if (sliderXP) sliderXP->value = value;
        if (SliderLevel && sliderXP) SliderLevel->value = sliderXP->value;
    };

    const int xpInt = balances->battleXP;
    const int curXP = balances->xp;
    int prevXP = curXP - xpInt;  // the experience before the battle
    const int newLevel = LevelsPassed(*XpForlevels, curXP);
    int oldLevel = LevelsPassed(*XpForlevels, prevXP);
    int diffLevel = newLevel - oldLevel;
    int delUSD = 0;
    int delCrystal = 0;
    for (int n = oldLevel + 1; n <= newLevel; ++n) {
        delUSD += LevelUpDollars(n);
        delCrystal += LevelUpCrystals(n);
    }
    int crystalInt = balances->crystals - delCrystal;
    int usdInt = balances->usd - delUSD;
    showMoney(usdInt, crystalInt);
    int textLevel = oldLevel + 1;
    SetText(TextLevel, Translations::GetTextMainMenu(kMainMenuTextLevel) + std::to_string(textLevel));
    showLevel(textLevel);

    // Our decision: the bar starts where the experience before the battle stood in its level,
    // so it ends where the main menu's level bar will stand. Each later level fills the whole
    // bar from empty.
    setBar(LevelShare(T, oldLevel, prevXP));
    float tickSlider = (1.0f - (sliderXP ? static_cast<float>(sliderXP->value) : 0.0f)) / kTicks;
    auto fill = [&]() -> Routine {
        for (int tick = 0; tick < kTicks; ++tick) {
            setBar((sliderXP ? static_cast<float>(sliderXP->value) : 0.0f) + tickSlider);
            co_await WaitForSeconds{1.0f / kTicks};
        }
    };

    while (diffLevel >= 1) {
        co_await fill();
        ++oldLevel;
        textLevel = oldLevel + 1;
        SetText(TextLevel, Translations::GetTextMainMenu(kMainMenuTextLevel) + std::to_string(textLevel));
        Show(LevelUpScreen);
        SetShownText("TextHeaderLevelUP", Translations::GetTextBattleResults(kTextLevelUp));
        SetShownText("Text SP", Translations::GetTextBattleResults(kTextSkillPoints));
        flReqNewLevelAccept = true;
        showLevel(textLevel);
        const int usdAdd = LevelUpDollars(oldLevel);
        const int crystalAdd = LevelUpCrystals(oldLevel);
        SetText(newLevelUSD, std::to_string(usdAdd));
        SetText(newLevelCrystal, std::to_string(crystalAdd));
        crystalInt += crystalAdd;
        usdInt += usdAdd;
        showMoney(usdInt, crystalInt);
        prevXP = T[oldLevel - 1].XP;  // the threshold just crossed
        setBar(0.0f);
        tickSlider = 1.0f / kTicks;
        --diffLevel;
        while (flReqNewLevelAccept) co_await WaitForEndOfFrame{};
    }

    // The final part, from the threshold last crossed (or the experience before the battle).
    const float bar = sliderXP ? static_cast<float>(sliderXP->value) : 0.0f;
    float proc = 1.0f - bar;
    if (oldLevel < static_cast<int>(T.size())) {
        const int reached = oldLevel > 0 ? T[oldLevel - 1].XP : 0;
        const int span = T[oldLevel].XP - reached;
        if (span > 0) proc = static_cast<float>(curXP - prevXP) / static_cast<float>(span);
    }
    tickSlider = proc / kTicks;
    co_await fill();
    flSliderXPAnimRunning = false;
    ShowBalances(*CurrentBalances());
}

void GUIMenuControl::HideBattleResults() {
    AudioPlayClickMenu();
    Hide(BattleResults);
    ShowMainMenu();
}

void GUIMenuControl::HideLevelUpScreen() {
    AudioPlayClickMenu();
    flReqNewLevelAccept = false;
    Hide(LevelUpScreen);
}

}  // namespace longshot
