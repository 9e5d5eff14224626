/*
 * Builds the bundle's file names from the counts in the header, so a changed count changes the
 * list with it.
 */
#include "menu/content/ContentFiles.h"

#include <algorithm>

namespace longshot {

// Only the type is shifted by one: type 2, gun 6 gives "3_6.json".
std::string WeaponFileName(int gunType, int gunNumber) {
    return std::to_string(gunType + 1) + "_" + std::to_string(gunNumber) + ".json";
}

std::string CamoFileName(int camo) { return "camo_" + std::to_string(camo) + ".json"; }

std::vector<std::string> BundleFileNames() {
    std::vector<std::string> names;
    for (int t = 0; t < kGunTypes; ++t)
        for (int g = 0; g < kGunsPerType; ++g) names.push_back(WeaponFileName(t, g));
    for (int c = 0; c < kCamouflages; ++c) names.push_back(CamoFileName(c));
    for (std::string_view name : {kSkillsFile, kLevelKofBonusFile, kPriceCrystalUsdFile, kLevelXpFile})
        names.emplace_back(name);
    // Byte order puts digits before capitals before small letters.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace longshot
