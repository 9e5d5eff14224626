#pragma once
// The records the menu reads from the open content bundle. Each looks its file up by exact name,
// takes its whole text and reads it; a missing file or a bad text is logged as an error naming
// the file (and the member) and gives nothing, which ends the caller.
#include <optional>

#include "menu/content/JsonCamo.h"
#include "menu/content/JsonSkills.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/LevelsBonusKofJSON.h"
#include "menu/content/ReadResult.h"
#include "menu/content/USDCrystalJSON.h"
#include "menu/content/XPForLevels.h"

namespace longshot {

class AssetBundle;

std::optional<JsonWeapon> ReadWeaponRecord(const AssetBundle* bundle, int gunType, int gunNumber);
std::optional<JsonCamo> ReadCamoRecord(const AssetBundle* bundle, int camo);
std::optional<JsonSkills> ReadSkillsTable(const AssetBundle* bundle);
std::optional<XPForLevels> ReadExperienceTable(const AssetBundle* bundle);
std::optional<USDCrystalJSON> ReadExchangeOffers(const AssetBundle* bundle);
std::optional<LevelsBonusKofJSON> ReadLeagueTable(const AssetBundle* bundle);

// The same without logging, for a caller that reports the failure in its own words: the record,
// or the error naming the file (and the member).
ReadResult<JsonWeapon> TryReadWeaponRecord(const AssetBundle* bundle, int gunType, int gunNumber);
ReadResult<JsonCamo> TryReadCamoRecord(const AssetBundle* bundle, int camo);
ReadResult<JsonSkills> TryReadSkillsTable(const AssetBundle* bundle);

}  // namespace longshot
