#pragma once
// The names of the content bundle and of the files in it, and their counts.
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

inline constexpr std::string_view kBundleName = "weaponsettings";
inline constexpr std::string_view kBundleUrlPath = "/AssetBundles/Android/weaponsettings";

inline constexpr int kGunTypes = 3;        // close, mid, long range
inline constexpr int kGunsPerType = 7;
inline constexpr int kUpgradeLines = 5;    // STOCK, TRIGGER, MAGAZINE, SCOPE, BARREL
inline constexpr int kUpgradeLevels = 3;
inline constexpr int kCamouflages = 8;     // 0 is the free default one
inline constexpr int kSkillRows = 15;      // 5 tiers of stealth, tactics, mechanics
inline constexpr int kGameTypes = 9;       // 3 leagues x 3 ranges
inline constexpr int kExchangeOffers = 6;

inline constexpr std::string_view kSkillsFile = "skills.json";
inline constexpr std::string_view kLevelKofBonusFile = "levelKofBonus.json";
inline constexpr std::string_view kPriceCrystalUsdFile = "priceCrystalUSD.json";
inline constexpr std::string_view kLevelXpFile = "LevelXP.json";

// "1_0.json" for gun 0 of gun type 0; the prefix is the gun type plus one.
std::string WeaponFileName(int gunType, int gunNumber);
// "camo_3.json".
std::string CamoFileName(int camo);
// Every file the bundle holds, sorted by name.
std::vector<std::string> BundleFileNames();

}  // namespace longshot
