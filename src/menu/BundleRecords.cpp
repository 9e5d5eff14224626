/*
 * Reads typed JSON records out of the content bundle. Each public function only pairs a record
 * type with a file name; ReadBundleRecord does the lookup, the parsing and the error logging for
 * them. No result is kept here, so every call loads and parses the text again.
 */
#include "menu/BundleRecords.h"

#include <string>

#include "menu/content/ContentFiles.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/log/Log.h"

namespace longshot {

namespace {

template <JsonRecord Record>
std::optional<Record> ReadBundleRecord(const AssetBundle* bundle, std::string_view fileName) {
    // Callers pass bundle.get() unchecked, so a null bundle ends here as a logged error and an
    // empty result.
    if (!bundle) {
        Debug::LogError("Bundle: no open bundle to read {} from", fileName);
        return std::nullopt;
    }
    const std::optional<std::string> text = bundle->LoadTextAsset(fileName);
    if (!text) {
        Debug::LogError("Bundle: {} has no file {}", bundle->name, fileName);
        return std::nullopt;
    }
    // The file name goes along with the text for the parser's use in its error.
    ReadResult<Record> read = ReadJson<Record>(*text, fileName);
    if (!read) {
        Debug::LogError("Bundle: {}", read.error());
        return std::nullopt;
    }
    // The local result is about to end, so the record is moved out rather than copied.
    return std::move(read).value();
}

}  // namespace

std::optional<JsonWeapon> ReadWeaponRecord(const AssetBundle* bundle, int gunType, int gunNumber) {
    return ReadBundleRecord<JsonWeapon>(bundle, WeaponFileName(gunType, gunNumber));
}

std::optional<JsonCamo> ReadCamoRecord(const AssetBundle* bundle, int camo) {
    return ReadBundleRecord<JsonCamo>(bundle, CamoFileName(camo));
}

std::optional<JsonSkills> ReadSkillsTable(const AssetBundle* bundle) {
    return ReadBundleRecord<JsonSkills>(bundle, kSkillsFile);
}

std::optional<XPForLevels> ReadExperienceTable(const AssetBundle* bundle) {
    return ReadBundleRecord<XPForLevels>(bundle, kLevelXpFile);
}

std::optional<USDCrystalJSON> ReadExchangeOffers(const AssetBundle* bundle) {
    return ReadBundleRecord<USDCrystalJSON>(bundle, kPriceCrystalUsdFile);
}

std::optional<LevelsBonusKofJSON> ReadLeagueTable(const AssetBundle* bundle) {
    return ReadBundleRecord<LevelsBonusKofJSON>(bundle, kLevelKofBonusFile);
}

}  // namespace longshot
