// The daily reward window: the day of the four-day cycle highlighted, and the balances shown as
// they were before the reward (the master has credited it already) until the window closes.
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuWidgets.h"
#include "menu/content/GameConstants.h"
#include "network/BalancesRecord.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {

using namespace menu_widgets;

namespace {

constexpr float kDayDimmed = 0.5f;
constexpr int kTextTitle = 1;

}  // namespace

void GUIMenuControl::ShowDailyReward(int typeReward) {
    Show(DailyReward);
    const Ref<CanvasGroup>* days[kDailyRewardDays] = {&CanvasRewardDay1, &CanvasRewardDay2,
                                                      &CanvasRewardDay3, &CanvasRewardDay4};
    for (const Ref<CanvasGroup>* day : days)
        if (*day) (*day)->alpha = kDayDimmed;
    if (typeReward >= 1 && typeReward <= kDailyRewardDays) {
        if (*days[typeReward - 1]) (*days[typeReward - 1])->alpha = 1.0f;
        valueChangeRewardUSD = kDailyRewardDollars[typeReward - 1];
        if (kDailyRewardCrystals[typeReward - 1] != 0)
            valueChangeRewardCrystal = kDailyRewardCrystals[typeReward - 1];
    }
    ShowBalances(*CurrentBalances());
    SetShownText("TextDailyReward", Translations::GetTextDailyReward(kTextTitle));
}

void GUIMenuControl::HideDailyReward() {
    AudioPlayClickMenu();
    Hide(DailyReward);
    ShowBalances(*CurrentBalances());  // in full, the reward included
    ShowMainMenu();
}

}  // namespace longshot
