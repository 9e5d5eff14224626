// The main menu from a balances record: balances, captions, stamina, level, the open sub-screen,
// the daily reward or pending battle results, and the marks for new guns and skill points.
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuSettingKeys.h"
#include "menu/MenuWidgets.h"
#include "menu/content/ContentFiles.h"
#include "network/BalancesRecord.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "signin/GameCentrControl.h"
#include "text/Translations.h"

namespace longshot {

namespace {

constexpr int kMainMenuTextLevel = 1;    // "LVL "
constexpr int kMainMenuTextStamina = 2;  // "STAMINA"
// The captions of the main menu and the texts 3..7 they show.
constexpr const char* kMenuCaptions[] = {"TextMainMenu", "TextButtonSkill", "TextButtonFight",
                                         "TextGunsUpgrade", "TextButtonCamo"};
constexpr int kFirstCaptionText = 3;
// Guns 0..5 of each type can light the new-gun mark; the seventh never does.
constexpr int kGunsWithNewMark = 6;

}  // namespace

using menu_widgets::Shown;
using menu_widgets::ShownText;

void GUIMenuControl::ShowBalances(const BalancesRecord& balances) {
    // The experience animation shows its own, counting up by the level-up bonuses.
    if (flSliderXPAnimRunning) return;
    int usd = balances.usd;
    int crystals = balances.crystals;
    // The master repeats its records; while the daily reward window is open they must not show
    // the reward before the player has closed it.
    if (Shown(DailyReward)) {
        usd -= valueChangeRewardUSD;
        crystals -= valueChangeRewardCrystal;
    }
    if (USDBalance) USDBalance->text = "$ " + std::to_string(usd);
    if (CrystalBalance) CrystalBalance->text = std::to_string(crystals);
}

void GUIMenuControl::RefreshUIData(const BalancesRecord& inputData) {
    ShowBalances(inputData);

    Text* stamina = ShownText("stamina");
    if (!stamina) return;
    stamina->text = Translations::GetTextMainMenu(kMainMenuTextStamina);
    Text* nickname = ShownText("nickname");
    if (!nickname) return;
    nickname->text = gameCentrControl ? gameCentrControl->usernameGooglePlay : std::string();
    int captionText = kFirstCaptionText;
    for (const char* name : kMenuCaptions) {
        Text* caption = ShownText(name);
        if (!caption) return;
        caption->text = Translations::GetTextMainMenu(captionText++);
    }

    const int playerLevel = inputData.level + 1;
    if (SliderStamina) SliderStamina->value = static_cast<float>(inputData.stamina) / 100.0f;
    // During the experience animation the level label and bar are its own: they reach the new
    // level only as its level-up screens come.
    if (!flSliderXPAnimRunning) {
        if (TextLevel)
            TextLevel->text =
                Translations::GetTextMainMenu(kMainMenuTextLevel) + std::to_string(playerLevel);
        if (SliderLevel) SliderLevel->value = GetSliderXPValue();
    }

    if (Shown(GunStore)) LoadCurrentWeapon();
    if (Shown(CamoStore)) LoadCurrentCamo();
    if (Shown(SkillsMenu)) LoadSkills();

    // The daily reward first; battle results pending behind it come with the next refresh (the
    // flag is stored, so nothing is lost meanwhile), over the reward window if it is still open.
    if (!flDailyRewardShow && inputData.typeReward != 0) {
        ShowDailyReward(inputData.typeReward);
        flDailyRewardShow = true;
    } else {
        ShowPendingBattleResults();
    }

    const Ref<GameObject>* newGunMarks[] = {&GOIndicatorNewGunT0, &GOIndicatorNewGunT1,
                                            &GOIndicatorNewGunT2};
    for (int g = 0; g < kGunsWithNewMark; ++g) {
        const JsonWeapon* weapons[3];
        for (int t = 0; t < 3; ++t) {
            weapons[t] = Content().Weapon(t, g);
            if (!weapons[t]) {
                Debug::LogError("Bundle: {}", Content().Missing(WeaponFileName(t, g)));
                return;
            }
        }
        for (int t = 0; t < 3; ++t) {
            if (playerLevel >= weapons[t]->unlockLevel &&
                PlayerPrefs::GetInt(GunViewKey(t, g)) != 1 && *newGunMarks[t]) {
                (*newGunMarks[t])->SetActive(true);
            }
        }
    }

    if (PlayerPrefs::GetInt(kSkillViewKey) != playerLevel && GOIndicatorNewSkill)
        GOIndicatorNewSkill->SetActive(true);
}

}  // namespace longshot
