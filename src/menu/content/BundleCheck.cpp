/*
 * Checks a content bundle by parsing its files and testing the values and row counts the game
 * relies on. CheckBundle first looks for the expected files, then hands each text to
 * CheckBundleFile, which picks the check by exact file name. An empty string means accepted, and
 * the first problem found ends the run, so one call reports one fault. SkillPriceMismatches stands
 * apart: it takes skills already parsed and collects its findings in a list, and CheckBundle does
 * not call it.
 */
#include "menu/content/BundleCheck.h"

#include "menu/content/ContentFiles.h"
#include "menu/content/GameConstants.h"
#include "menu/content/JsonCamo.h"
#include "menu/content/JsonSkills.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/LevelsBonusKofJSON.h"
#include "menu/content/USDCrystalJSON.h"
#include "menu/content/XPForLevels.h"

namespace longshot {

namespace {

std::string Problem(std::string_view fileName, const std::string& what) {
    return std::string(fileName) + ": " + what;
}

std::string CheckWeapon(std::string_view fileName, std::string_view text) {
    const auto read = ReadJson<JsonWeapon>(text, fileName);
    if (!read) return read.error();
    const JsonWeapon& w = read.value();
    // The store and the battle divide by these.
    const std::pair<const char*, float> divisors[] = {
        {"maxDistance", w.maxDistance},       {"timePauseFire", w.timePauseFire},
        {"parametrMoveFire", w.parametrMoveFire}, {"speedAir", w.speedAir},
        {"timeFireOffset", w.timeFireOffset}, {"windKoff", w.windKoff},
        {"timeReload", w.timeReload},         {"offsetAirX", w.offsetAirX},
    };
    // Written as !(value > 0) rather than value <= 0 so that a NaN, for which both comparisons are
    // false, is refused too.
    for (const auto& [name, value] : divisors)
        if (!(value > 0)) return Problem(fileName, std::string("member \"") + name + "\" must be above 0");
    if (w.maximumWear <= 0) return Problem(fileName, "member \"maximumWear\" must be above 0");
    if (w.bulletNumber <= 0) return Problem(fileName, "member \"bulletNumber\" must be above 0");
    if (w.offsetAirMaxY == w.offsetAirY)
        return Problem(fileName, "members \"offsetAirMaxY\" and \"offsetAirY\" must differ");
    return {};
}

// Parses the file as Record and counts the rows of the list that `rows` points to. Both limits are
// inclusive, and equal limits ask for an exact count: 14 skill rows give "holds 14 rows, the game
// needs 15". Where the limits differ, the message names the lower one.
template <class Record, class Rows>
std::string CheckRows(std::string_view fileName, std::string_view text, Rows Record::*rows, const char* member,
                      std::size_t least, std::size_t most) {
    const auto read = ReadJson<Record>(text, fileName);
    if (!read) return read.error();
    const std::size_t count = (read.value().*rows).size();
    if (count < least || count > most)
        return Problem(fileName, std::string("member \"") + member + "\" holds " + std::to_string(count) +
                                     " rows, the game needs " +
                                     (least == most ? std::to_string(least) : "at least " + std::to_string(least)));
    return {};
}

// Thresholds must rise strictly: 100, 250, 250 is refused at LevelXP[2], which "must rise above
// 250".
std::string CheckLevels(std::string_view fileName, std::string_view text) {
    const auto read = ReadJson<XPForLevels>(text, fileName);
    if (!read) return read.error();
    const auto& rows = read.value().LevelXP;
    if (rows.empty()) return Problem(fileName, "member \"LevelXP\" holds no threshold");
    // A first threshold of 0 would make a new player's level 2.
    std::int32_t previous = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].XP <= previous)
            return Problem(fileName, "member \"LevelXP[" + std::to_string(i) + "].XP\" must rise above " +
                                         std::to_string(previous));
        previous = rows[i].XP;
    }
    return {};
}

}  // namespace

std::string CheckBundleFile(std::string_view fileName, std::string_view text) {
    for (int t = 0; t < kGunTypes; ++t)
        for (int g = 0; g < kGunsPerType; ++g)
            if (fileName == WeaponFileName(t, g)) return CheckWeapon(fileName, text);
    // A camouflage only has to parse; none of its values are tested here.
    for (int c = 0; c < kCamouflages; ++c)
        if (fileName == CamoFileName(c)) {
            const auto read = ReadJson<JsonCamo>(text, fileName);
            return read ? std::string() : read.error();
        }
    if (fileName == kSkillsFile)
        return CheckRows(fileName, text, &JsonSkills::SkillParameters, "SkillParameters", kSkillRows, kSkillRows);
    if (fileName == kLevelKofBonusFile)
        return CheckRows(fileName, text, &LevelsBonusKofJSON::LevelType, "LevelType", kGameTypes, kGameTypes);
    // The largest size_t as the upper limit means no limit: more than kExchangeOffers rows pass,
    // fewer do not.
    if (fileName == kPriceCrystalUsdFile)
        return CheckRows(fileName, text, &USDCrystalJSON::PriceCrystalUSD, "PriceCrystalUSD", kExchangeOffers,
                         static_cast<std::size_t>(-1));
    if (fileName == kLevelXpFile) return CheckLevels(fileName, text);
    // Reached only by a name that matches nothing above, which lets CheckBundle accept extra files
    // in the map.
    return {};
}

// A missing file is reported before the text of any other is parsed. After that the map's name
// order decides which fault comes first.
std::string CheckBundle(const std::map<std::string, std::string, std::less<>>& files) {
    for (const std::string& name : BundleFileNames())
        if (files.find(name) == files.end()) return Problem(name, "is missing from the bundle");
    for (const auto& [name, text] : files)
        if (std::string problem = CheckBundleFile(name, text); !problem.empty()) return problem;
    return {};
}

std::vector<std::string> SkillPriceMismatches(const JsonSkills& skills) {
    std::vector<std::string> mismatches;
    const auto& rows = skills.SkillParameters;
    // Bounded by the list's own size as well as kSkillRows, so a short or overlong list can be
    // passed without CheckRows having run.
    for (std::size_t i = 0; i < rows.size() && i < static_cast<std::size_t>(kSkillRows); ++i) {
        // Tiers repeat every kSkillTiers rows: row 7 leaves remainder 2, so it is compared with a
        // cost of 3 and reported as tier 3.
        const int cost = kSkillTierCost[i % kSkillTiers];
        if (rows[i].priceInfo == cost) continue;
        mismatches.push_back(Problem(
            kSkillsFile, "member \"SkillParameters[" + std::to_string(i) + "].priceInfo\" (\"" +
                             rows[i].name + "\", tier " + std::to_string(i % kSkillTiers + 1) +
                             " of its line) is " + std::to_string(rows[i].priceInfo) +
                             ", the tier costs " + std::to_string(cost) + " points"));
    }
    return mismatches;
}

}  // namespace longshot
