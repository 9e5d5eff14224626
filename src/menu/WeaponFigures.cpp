// The store's figures of a gun and the scales they are placed on. The store applies seven of the
// upgrade values, in the order the battle applies them, so a figure shown matches the battle
// value it is made from.
#include <cmath>
#include <optional>

#include "menu/GUIMenuControl.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/StorePrices.h"
#include "network/BalancesRecord.h"
#include "platform/log/Log.h"

namespace longshot {

namespace {

constexpr int kFigureCount = 6;
constexpr int kNoExtraLevel = 100;
constexpr float kScaleMinimumStart = 10000.0f;

using LineLevels = std::array<int, kUpgradeLines>;

// The gun's values that the figures are made from; an upgrade entry replaces each by its own
// value where that is not 0.
struct WorkingValues {
    float timePauseFire;
    float bulletNumber;
    float timeFireOffset;
    float parametrMoveFire;
    float speedAir;
    float endKoffDamageDistance;
    float damage;
};

WorkingValues ValuesOf(const JsonWeapon& w) {
    return {w.timePauseFire,  static_cast<float>(w.bulletNumber), w.timeFireOffset,
            w.parametrMoveFire, w.speedAir, w.endKoffDamageDistance, w.damage};
}

void Replace(float& value, float entry) {
    if (entry != 0.0f) value = entry;
}

void Apply(WorkingValues& v, const UpdateType& e) {
    Replace(v.timePauseFire, e.timePauseFire);
    Replace(v.bulletNumber, static_cast<float>(e.bulletNumber));
    Replace(v.timeFireOffset, e.timeFireOffset);
    Replace(v.parametrMoveFire, e.parametrMoveFire);
    Replace(v.speedAir, e.speedAir);
    Replace(v.endKoffDamageDistance, e.endKoffDamageDistance);
    Replace(v.damage, e.damage);
}

// The six figures, and which of them are numbers. A record with 0 for timePauseFire,
// parametrMoveFire or speedAir would make its figure infinite: that figure reads 0 and stays off
// the scales rather than stretching a scale to infinity.
struct Figures {
    GUIMenuControl::GunFigures value{};
    std::array<bool, kFigureCount> known{};
};

void Set(Figures& f, int k, float value) {
    if (!std::isfinite(value)) return;
    f.value[k] = value;
    f.known[k] = true;
}

Figures FiguresOf(const WorkingValues& v, std::int32_t maximumWear) {
    Figures f;
    Set(f, 0, v.damage + v.endKoffDamageDistance);
    if (v.timePauseFire != 0.0f) Set(f, 1, 1.0f / v.timePauseFire);
    Set(f, 2, v.bulletNumber);
    // The reciprocal first, then the product, in single precision.
    if (v.parametrMoveFire != 0.0f) Set(f, 3, v.timeFireOffset * (1.0f / v.parametrMoveFire));
    if (v.speedAir != 0.0f) Set(f, 4, 1.0f / v.speedAir);
    Set(f, 5, static_cast<float>(maximumWear));
    return f;
}

// Lines in the order 0..4, each with the entry of its own level only, so a later line wins
// where two set the same value. A level 4 (a preview past the last level) replaces nothing.
Figures FiguresWithLevels(const JsonWeapon& weapon, const LineLevels& levels) {
    WorkingValues v = ValuesOf(weapon);
    for (int line = 0; line < kUpgradeLines; ++line) {
        const int level = levels[line];
        if (level >= 1 && level <= kUpgradeLevels) Apply(v, UpgradeEntry(weapon, line, level));
    }
    return FiguresOf(v, weapon.maximumWear);
}

}  // namespace

GUIMenuControl::GunFigures GUIMenuControl::GetParametersWithoutUpgardes(
    const JsonWeapon& jsonWeapon) const {
    return FiguresOf(ValuesOf(jsonWeapon), jsonWeapon.maximumWear).value;
}

GUIMenuControl::GunFigures GUIMenuControl::GetParametersWithUpgrades(const JsonWeapon& jsonWeapon,
                                                                     int typeUpgrade) const {
    // Out of range, the balances read as no upgrades.
    const std::uint16_t mask = CurrentBalances()->GunUpgrades(curTypeGun, curGun);
    LineLevels levels{};
    for (int line = 0; line < kUpgradeLines; ++line)
        levels[line] = BalancesRecord::UpgradeLineLevel(mask, line);
    if (typeUpgrade != kNoExtraLevel && typeUpgrade >= 0 && typeUpgrade < kUpgradeLines)
        ++levels[typeUpgrade];
    return FiguresWithLevels(jsonWeapon, levels).value;
}

GUIMenuControl::GunFigures GUIMenuControl::GetParametersWithAllUpgardes(
    const JsonWeapon& jsonWeapon) const {
    LineLevels levels;
    levels.fill(kUpgradeLevels);
    return FiguresWithLevels(jsonWeapon, levels).value;
}

void GUIMenuControl::GetMinMaxParameters() {
    if (flMaxMinParametersGetDone) return;
    // The maximum over fully upgraded guns, the minimum over guns as delivered.
    GunFigures minimum[kGunTypes];
    GunFigures maximum[kGunTypes];
    for (int t = 0; t < kGunTypes; ++t) {
        minimum[t].fill(kScaleMinimumStart);
        maximum[t].fill(0.0f);
        for (int g = 0; g < static_cast<int>(GunPictures(t).size()); ++g) {
            // A missing file ends here with the error logged; the next gun shown tries again.
            const JsonWeapon* weapon = Content().Weapon(t, g);
            if (!weapon) {
                Debug::LogError("Bundle: {}", Content().Missing(WeaponFileName(t, g)));
                return;
            }
            LineLevels all;
            all.fill(kUpgradeLevels);
            const Figures upgraded = FiguresWithLevels(*weapon, all);
            const Figures delivered = FiguresOf(ValuesOf(*weapon), weapon->maximumWear);
            for (int k = 0; k < kFigureCount; ++k) {
                if (upgraded.known[k] && upgraded.value[k] > maximum[t][k])
                    maximum[t][k] = upgraded.value[k];
                if (delivered.known[k] && delivered.value[k] < minimum[t][k])
                    minimum[t][k] = delivered.value[k];
            }
        }
    }
    minParametersGun22 = minimum[0], maxParametersGun22 = maximum[0];
    minParametersGun762 = minimum[1], maxParametersGun762 = maximum[1];
    minParametersGun50 = minimum[2], maxParametersGun50 = maximum[2];
    flMaxMinParametersGetDone = true;
}

const GUIMenuControl::GunFigures& GUIMenuControl::MinimumFigures(int gunType) const {
    return gunType == 0 ? minParametersGun22 : gunType == 1 ? minParametersGun762 : minParametersGun50;
}

const GUIMenuControl::GunFigures& GUIMenuControl::MaximumFigures(int gunType) const {
    return gunType == 0 ? maxParametersGun22 : gunType == 1 ? maxParametersGun762 : maxParametersGun50;
}

}  // namespace longshot
