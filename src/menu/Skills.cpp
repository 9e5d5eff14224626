// The skills screen: three lines of five tiers, bought in order with skill points, one point a
// level gained. The master spends the points; the screen shows the tiers the record counts.
#include <algorithm>
#include <optional>
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuSettingKeys.h"
#include "menu/MenuWidgets.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/GameConstants.h"
#include "menu/content/StorePrices.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {

using namespace menu_widgets;

namespace {

// Skills texts.
constexpr int kTextPoints = 1;
constexpr int kTextHeader = 2;
constexpr int kTextUpgrade = 3;
constexpr int kTextFirstLine = 4;  // 4..6: stealth, tactics, mechanics
// The order is shared with texts 4..6 and with the points and levels arrays in LoadSkills, so a
// line must keep the same position in all of them.
constexpr const char* kLineLabels[] = {"TextSTEALTH", "TextTACTICS", "TextMECHANICS"};
constexpr int kSkillLines = 3;

}  // namespace

void GUIMenuControl::ShowSkillsMenu() {
    AudioPlayClickMenu();
    HideMenuPartWindow();
    Show(SkillsMenu);
    Show(MainBackgroundBlured);
    // Stored as level + 1 because RefreshUIData compares this setting with the same sum. Any other
    // value would light the new-skill mark again at the next refresh.
    PlayerPrefs::SetInt(kSkillViewKey, CurrentBalances()->level + 1);
    Hide(GOIndicatorNewSkill);
    // The labels are looked up by name among shown objects, so the screen has to be shown before
    // this point.
    SetShownText("SkillsHeader", Translations::GetTextMenuSkills(kTextHeader));
    // LoadSkills clears the price but not these two, so texts from an earlier visit are removed
    // here.
    SetText(DescriptionSkills, "");
    SetText(NameSkills, "");
    int lineText = kTextFirstLine;
    for (const char* label : kLineLabels)
        SetShownText(label, Translations::GetTextMenuSkills(lineText++));
    LoadSkills();
    lastWindowId = 1;
}

// Rebuilds the screen from the current record and drops the selection. RefreshUIData also calls it
// while the screen is open, so after a refresh the player has to pick a skill again before the
// upgrade button returns.
void GUIMenuControl::LoadSkills() {
    for (const Ref<GameObject>& frame : skillSelectionFrames) Hide(frame);
    SetText(PriceSkills, "");
    curSkill = 0;
    Hide(SkillsUpgradeButton);

    // One record is held for the whole method, so the level and the spent points belong together
    // even if a newer record arrives meanwhile.
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    const int points[kSkillLines] = {balances->skillStealth, balances->skillTactics,
                                     balances->skillMechanics};
    // Level 7 with 3, 2 and 1 points spent leaves 1. The member keeps the raw difference, even a
    // negative one, and LoadCurrentSkill tests that value; only the label is clamped.
    availableUpgrade = balances->level - points[0] - points[1] - points[2];
    // Our decision: points spent beyond the levels gained (a record out of step) show as none
    // left, not as a negative count.
    SetText(textAvailableUpgrade, Translations::GetTextMenuSkills(kTextPoints) +
                                      std::to_string(std::max(availableUpgrade, 0)));

    // Pointers to the members, so the loop leaves each line's level where LoadCurrentSkill reads
    // it later.
    int* levels[kSkillLines] = {&stealthLevel, &tacticsLevel, &mechanicsLevel};
    for (int line = 0; line < kSkillLines; ++line) {
        *levels[line] = SkillLevel(points[line]);
        for (int tier = 0; tier < *levels[line]; ++tier) {
            const std::size_t image = static_cast<std::size_t>(kSkillTiers * line + tier);
            if (image < imageSkills.size() && imageSkills[image]) imageSkills[image]->fillAmount = 1.0f;
        }
        // The tier after a bought one is open.
        for (int tier = 1; tier < kSkillTiers; ++tier) {
            // Tier 0 needs no earlier purchase and is left out. A line at level 2 whitens tiers 1
            // and 2, the second being the next to buy.
            const std::size_t frame = static_cast<std::size_t>(kSkillTiers * line + tier);
            if (*levels[line] >= tier && frame < imageGraySkills.size() && imageGraySkills[frame])
                imageGraySkills[frame]->color = Color::white;
        }
    }
}

// Selects one skill by its flat index across all lines. LoadSkills must have run first, as the
// levels and free points tested below come from it. An index out of range leaves the previous
// selection in place.
void GUIMenuControl::LoadCurrentSkill(int numberSkill) {
    AudioPlayClickMenu();
    if (numberSkill < 0 || numberSkill >= kSkillTiers * kSkillLines) return;
    curSkill = numberSkill;
    for (const Ref<GameObject>& frame : skillSelectionFrames) Hide(frame);
    if (numberSkill < static_cast<int>(skillSelectionFrames.size()))
        Show(skillSelectionFrames[numberSkill]);

    // A skills table without this row offers nothing: no texts, and the tier counts as locked.
    const JsonSkills* skills = Content().Skills();
    if (!skills) Debug::LogError("Bundle: {}", Content().Missing(kSkillsFile));
    const bool hasRow =
        skills && numberSkill < static_cast<int>(skills->SkillParameters.size());
    SetText(DescriptionSkills, hasRow ? Translations::GetTextUpgradeSkill(*skills, numberSkill) : "");
    SetText(PriceSkills, hasRow ? Translations::GetTextPriceSkill(*skills, numberSkill) : "");
    SetText(NameSkills, hasRow ? Translations::GetTextNameSkill(*skills, numberSkill) : "");

    // With five tiers, skill 7 is tier 2 of the second line and is compared with tacticsLevel.
    const int tier = numberSkill % kSkillTiers;
    const int lineLevel = numberSkill < kSkillTiers       ? stealthLevel
                          : numberSkill < 2 * kSkillTiers ? tacticsLevel
                                                          : mechanicsLevel;
    // The level counts bought tiers while tier starts at 0, so equality picks exactly the next
    // one: at level 2, tiers 0 and 1 are owned, tier 2 is on offer and tier 3 waits.
    if (hasRow && availableUpgrade >= SkillTierCost(tier) && tier == lineLevel) {
        Show(SkillsUpgradeButton);
        if (Text* caption = ChildText(SkillsUpgradeButton))
            caption->text = Translations::GetTextMenuSkills(kTextUpgrade);
    } else {
        Hide(SkillsUpgradeButton);
    }
}

// Only sends the request for the selected skill; no level or point count changes here. The screen
// follows when LoadSkills next runs on an updated record.
void GUIMenuControl::BuySkill() {
    AudioPlayClickMenu();
    if (NetworkControl) NetworkControl->SendCMDBuySkill(static_cast<std::uint8_t>(curSkill));
}

}  // namespace longshot
