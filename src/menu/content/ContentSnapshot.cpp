/*
 * Builds a read-only snapshot of a bundle's records and looks them up by number. Read fills a
 * local ContentRecords file by file and stops at the first failure, so a caller gets either a
 * finished snapshot or a null one with the error text. Afterwards the lookups hand out pointers
 * into the snapshot, valid only while it lives, with null for an absent record.
 */
#include "menu/content/ContentSnapshot.h"

namespace longshot {

namespace {

// False with `error` set when the file is there and does not read; an absent file leaves
// `record` empty (or, when `required`, is the error).
template <class Record>
bool ReadFile(const ContentSnapshot::FileText& fileText, std::string_view fileName, bool required,
              std::optional<Record>& record, std::string& error) {
    const std::optional<std::string> text = fileText(fileName);
    if (!text) {
        if (required) error = std::string(fileName) + " is missing from the bundle";
        return !required;
    }
    ReadResult<Record> read = ReadJson<Record>(*text, fileName);
    if (!read) {
        error = read.error();
        return false;
    }
    record = std::move(read).value();
    return true;
}

template <class Record>
bool ReadTable(const ContentSnapshot::FileText& fileText, std::string_view fileName, Record& table,
               std::string& error) {
    std::optional<Record> read;
    if (!ReadFile(fileText, fileName, true, read, error)) return false;
    // With `required` set, ReadFile returns true only after filling `read`, so it holds a value
    // here.
    table = std::move(*read);
    return true;
}

}  // namespace

OpenedContent ContentSnapshot::Read(std::string bundleName, const FileText& fileText) {
    ContentRecords r;
    std::string error;
    // Captures `error` by reference, so it returns the text set by the read that failed, not the
    // empty one of this point.
    const auto fail = [&error] { return OpenedContent{nullptr, error}; };
    if (!ReadTable(fileText, kLevelXpFile, r.levels, error) ||
        !ReadTable(fileText, kPriceCrystalUsdFile, r.exchange, error) ||
        !ReadTable(fileText, kLevelKofBonusFile, r.leagues, error) ||
        !ReadFile(fileText, kSkillsFile, false, r.skills, error))
        return fail();
    for (int t = 0; t < kGunTypes; ++t)
        for (int g = 0; g < kGunsPerType; ++g)
            if (!ReadFile(fileText, WeaponFileName(t, g), false, r.weapons[t][g], error)) return fail();
    for (int c = 0; c < kCamouflages; ++c)
        if (!ReadFile(fileText, CamoFileName(c), false, r.camos[c], error)) return fail();
    return {std::make_shared<const ContentSnapshot>(std::move(r), std::move(bundleName)), {}};
}

const ContentSnapshot& ContentSnapshot::None() {
    // Default-built, so bundleName_ stays empty, which is what Missing() tests to say that no
    // bundle is open.
    static const ContentSnapshot none;
    return none;
}

const JsonWeapon* ContentSnapshot::Weapon(int gunType, int gunNumber) const {
    // The range test must come first, since the arrays are indexed unchecked: gun number 7 would
    // read past its row of 7.
    if (gunType < 0 || gunType >= kGunTypes || gunNumber < 0 || gunNumber >= kGunsPerType)
        return nullptr;
    const auto& weapon = records_.weapons[gunType][gunNumber];
    return weapon ? &*weapon : nullptr;
}

const JsonCamo* ContentSnapshot::Camo(int camo) const {
    if (camo < 0 || camo >= kCamouflages) return nullptr;
    return records_.camos[camo] ? &*records_.camos[camo] : nullptr;
}

const JsonSkills* ContentSnapshot::Skills() const {
    return records_.skills ? &*records_.skills : nullptr;
}

std::string ContentSnapshot::Missing(std::string_view fileName) const {
    if (bundleName_.empty()) return "no open bundle to read " + std::string(fileName) + " from";
    return bundleName_ + " has no file " + std::string(fileName);
}

}  // namespace longshot
