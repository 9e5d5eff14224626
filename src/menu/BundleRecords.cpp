/*
 * Looks a file up by name in a bundle, takes its text and parses it into a typed record, in two
 * layers. The inner template hands back either the record or an error text; the outer one logs
 * that text and reduces the failure to an empty optional. The public functions only choose the
 * record type and the file name, which for weapons and camouflages is built from their numbers.
 */
#include "menu/BundleRecords.h"

#include <string>

#include "menu/content/ContentFiles.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/log/Log.h"

namespace longshot {

namespace {

template <JsonRecord Record>
ReadResult<Record> TryReadBundleRecord(const AssetBundle* bundle, std::string_view fileName) {
    // A null bundle is an ordinary failure with its own message, so callers may ask before one is
    // open; the lines below dereference the pointer.
    if (!bundle)
        return ReadResult<Record>::Fail("no open bundle to read " + std::string(fileName) +
                                        " from");
    const std::optional<std::string> text = bundle->LoadTextAsset(fileName);
    if (!text)
        return ReadResult<Record>::Fail(bundle->name + " has no file " + std::string(fileName));
    // The file name goes along with the text so that a parse error can name its source.
    return ReadJson<Record>(*text, fileName);
}

template <JsonRecord Record>
std::optional<Record> ReadBundleRecord(const AssetBundle* bundle, std::string_view fileName) {
    ReadResult<Record> read = TryReadBundleRecord<Record>(bundle, fileName);
    if (!read) {
        Debug::LogError("Bundle: {}", read.error());
        return std::nullopt;
    }
    // The local result is not used again, so its record can be moved out.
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

ReadResult<JsonWeapon> TryReadWeaponRecord(const AssetBundle* bundle, int gunType, int gunNumber) {
    return TryReadBundleRecord<JsonWeapon>(bundle, WeaponFileName(gunType, gunNumber));
}

ReadResult<JsonCamo> TryReadCamoRecord(const AssetBundle* bundle, int camo) {
    return TryReadBundleRecord<JsonCamo>(bundle, CamoFileName(camo));
}

ReadResult<JsonSkills> TryReadSkillsTable(const AssetBundle* bundle) {
    return TryReadBundleRecord<JsonSkills>(bundle, kSkillsFile);
}

}  // namespace longshot
