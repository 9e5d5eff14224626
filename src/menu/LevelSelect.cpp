// League and range selection and the match search. The league table is read once per download;
// the screen comes with the league selection feature.
#include "menu/BundleRecords.h"
#include "menu/GUIMenuControl.h"

namespace longshot {

bool GUIMenuControl::InitJSONLevelSelect() {
    std::optional<LevelsBonusKofJSON> table = ReadLeagueTable(bundle.get());
    if (!table) return false;
    jsonLevel = std::move(*table);
    return true;
}

// The league selection feature fills these.
void GUIMenuControl::ShowSelectMode() {}
void GUIMenuControl::NextPrevInLevelSelect(bool) {}
void GUIMenuControl::StartSearchGame(int) {}

}  // namespace longshot
