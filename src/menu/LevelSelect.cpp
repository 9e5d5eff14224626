// League and range selection (sub-screen 6) and the match search. The league on screen and the
// player's level decide which ranges are open; the range also decides which of the three equipped
// guns goes into battle, so each range button shows that gun.
#include <algorithm>
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuWidgets.h"
#include "menu/content/GameType.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/engine/GameObject.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {

using namespace menu_widgets;

namespace {

constexpr std::int32_t kModeSelectWindow = 6;
constexpr int kLeagues = 3, kRanges = 3;
constexpr int kLastLeague = kLeagues - 1;
constexpr const char* kLeagueSetting = "curLevelTypeSelect";
constexpr int kTextUnlockOn = 4;      // "Unlock on\nlvl # ", followed by the level
constexpr int kTextFirstRange = 5;    // "close range", "mid range", "long range"
constexpr const char* kRangeCaptions[kRanges] = {"TextCloseRange", "TextMidRange",
                                                 "TextLongRange"};

template <typename List>
auto At(const List& list, int index) -> typename List::value_type {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return {};
    return list[static_cast<std::size_t>(index)];
}

}  // namespace

bool GUIMenuControl::InitJSONLevelSelect() {
    if (!content) return false;
    jsonLevel = content->Leagues();
    return true;
}

bool GUIMenuControl::RangeUnlocked(int gameType, int playerLevel, int* unlockLevel) const {
    // Our decision: a game type the table has no row for cannot be entered (a bundle with a
    // short table locks what it leaves out rather than opening it).
    if (gameType < 0 || static_cast<std::size_t>(gameType) >= jsonLevel.LevelType.size()) {
        if (unlockLevel) *unlockLevel = 0;
        return false;
    }
    const int needed = jsonLevel.LevelType[static_cast<std::size_t>(gameType)].unlockLevel;
    if (unlockLevel) *unlockLevel = needed;
    return playerLevel >= needed;
}

void GUIMenuControl::ShowSelectMode() {
    AudioPlayClickMenu();
    HideMenuPartWindow();
    Show(MainBackgroundBlured);
    Show(ModeSelect);

    // Our decision: a stored league outside bronze..master opens the nearest league, so the
    // screen always shows one the table has rows for.
    curTypeLevel = std::clamp(PlayerPrefs::GetInt(kLeagueSetting), 0, kLastLeague);
    // The arrows are only dimmed, never made unpressable: at either end a press keeps the league.
    if (curTypeLevel == 0) {
        SetArrow(LevelSelectLeft, true);
        SetArrow(LevelSelectRight, false);
    } else if (curTypeLevel == kLastLeague) {
        SetArrow(LevelSelectRight, true);
        SetArrow(LevelSelectLeft, false);
    }

    // Equipped guns count from 1. Our decision: any other value (0 before the first balances)
    // shows no gun on the button rather than another gun's picture.
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    for (int type = 0; type < kRanges; ++type) {
        const Ref<Image> image = At(imageSelectGunInType, type);
        if (image) image->sprite = At(GunPictures(type), balances->EquippedGun(type) - 1);
    }

    for (int range = 0; range < kRanges; ++range)
        SetShownText(kRangeCaptions[range],
                     Translations::GetTextLevelSelect(kTextFirstRange + range));

    LoadCurrentLevelTypeSelect();
    lastWindowId = kModeSelectWindow;
}

void GUIMenuControl::LoadCurrentLevelTypeSelect() {
    const Ref<GameObject>* panels[kRanges] = {&PanelUnlock1, &PanelUnlock2, &PanelUnlock3};
    for (const Ref<GameObject>* panel : panels) Hide(*panel);

    const int league = curTypeLevel;
    const int playerLevel = CurrentBalances()->level + 1;
    if (league >= 0 && league <= kLastLeague) {
        // The widgets take the league's pictures in reverse order, the last one first.
        for (int widget = kRanges - 1; widget >= 0; --widget) {
            const Ref<Image> image = At(textureTypeLevelGUI, widget);
            if (image) image->sprite = At(textureTypeLevel, 3 * league + (kRanges - 1 - widget));
        }
        if (nameLevelType) nameLevelType->text = Translations::GetTextLevelSelect(league + 1);
    }

    for (int range = 0; range < kRanges; ++range) {
        int unlockLevel = 0;
        if (RangeUnlocked(3 * league + range, playerLevel, &unlockLevel)) continue;
        Show(*panels[range]);
        if (Text* text = ChildText(*panels[range]))
            text->text =
                Translations::GetTextLevelSelect(kTextUnlockOn) + std::to_string(unlockLevel);
    }
}

void GUIMenuControl::NextPrevInLevelSelect(bool _next) {
    AudioPlayClickMenu();
    StepBetweenArrows(curTypeLevel, kLeagues, _next, LevelSelectLeft, LevelSelectRight);
    LoadCurrentLevelTypeSelect();
}

void GUIMenuControl::StartSearchGame(int typeGame) {
    AudioPlayClickMenu();
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    if (balances->stamina == 0) {
        // Stamina the server restored meanwhile is shown by the balances this asks for.
        ShowStaminaOrShowVideo();
        if (NetworkControl) NetworkControl->SendCMDGetBalances();
        return;
    }
    const std::optional<GameType> type = GameType::Of(curTypeLevel, typeGame);
    // A locked range is covered by its panel; a press that reaches us anyway does nothing.
    if (!type || !RangeUnlocked(type->value(), balances->level + 1, nullptr)) return;
    ShowLoadingScreen();
    if (NetworkControl) NetworkControl->StartSearchGame(type->value());
}

}  // namespace longshot
