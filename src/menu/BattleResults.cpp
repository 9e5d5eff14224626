// Battle results, experience and level-up. The experience table and the level bar are here; the
// results screen itself comes with the battle results feature.
#include "menu/BundleRecords.h"
#include "menu/GUIMenuControl.h"
#include "network/BalancesRecord.h"

namespace longshot {

bool GUIMenuControl::InitXPForLevel() {
    if (XpForlevels) return true;  // read once per controller
    std::optional<XPForLevels> table = ReadExperienceTable(bundle.get());
    if (!table) return false;
    XpForlevels = std::move(*table);
    return true;
}

float GUIMenuControl::GetSliderXPValue() const {
    if (!XpForlevels || XpForlevels->LevelXP.empty()) return 0.0f;
    const std::vector<LevelParams>& thresholds = XpForlevels->LevelXP;
    const std::int32_t experience = CurrentBalances()->xp;
    std::size_t passed = 0;
    while (passed < thresholds.size() && experience >= thresholds[passed].XP) ++passed;
    if (passed == 0) return static_cast<float>(experience) / static_cast<float>(thresholds[0].XP);
    // Our decision: at or beyond the last threshold there is no next level to measure against,
    // so the bar shows full.
    if (passed == thresholds.size()) return 1.0f;
    const float reached = static_cast<float>(thresholds[passed - 1].XP);
    const float next = static_cast<float>(thresholds[passed].XP);
    return (static_cast<float>(experience) - reached) / (next - reached);
}

// The battle results feature fills these.
void GUIMenuControl::ShowBattleResults() {}
void GUIMenuControl::HideBattleResults() {}
void GUIMenuControl::HideLevelUpScreen() {}

}  // namespace longshot
