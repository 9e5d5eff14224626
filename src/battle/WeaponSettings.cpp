#include "battle/WeaponSettings.h"

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "battle/FindComponent.h"
#include "menu/content/BundleContent.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/GameType.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/StorePrices.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

// Camouflage 4 halves the reload time.
constexpr int kFastReloadCamo = 4;

// The range tables mark their line breaks with a backslash and "n".
std::string WithLineBreaks(std::string_view table) {
    // The result is never longer than the table, so one reserve is enough. The four characters
    // 5\n7 become three, with a real line break in the middle; a backslash at the very end has no
    // partner and is copied as it is.
    std::string text;
    text.reserve(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i] == '\\' && i + 1 < table.size() && table[i + 1] == 'n') {
            text += '\n';
            ++i;
        } else {
            text += table[i];
        }
    }
    return text;
}

// Folder and file are joined as they stand, so the folder must end with its slash. A missing image
// leaves the call without effect either way; required only decides whether that is logged.
void ShowSprite(const char* objectName, std::string_view folder, std::string_view file,
                bool required) {
    Image* image = FindComponent<Image>(objectName);
    if (!image) {
        if (required)
            Debug::LogWarning("WeaponSettings: the scene has no image \"{}\"", objectName);
        return;
    }
    image->sprite = Resources::Load<Sprite>(std::string(folder) + std::string(file));
}

void ShowText(const char* objectName, std::string text, bool required) {
    Text* widget = FindComponent<Text>(objectName);
    if (!widget) {
        if (required) Debug::LogWarning("WeaponSettings: the scene has no text \"{}\"", objectName);
        return;
    }
    widget->text = std::move(text);
}

}  // namespace

void WeaponSettings::Awake() {
    NetworkControl = FindComponent<longshot::NetworkControl>("Network");
    if (!NetworkControl) {
        // Only the menu leads here, and it has the controller; without it there is no game type
        // and no balances to build the weapon from.
        Debug::LogWarning(
            "WeaponSettings: no NetworkControl on \"Network\"; the weapon keeps its defaults");
        return;
    }
    const int gameType = NetworkControl->numberReqGameMode;
    const int gunType = RangeOr(gameType, -1);
    const std::shared_ptr<const BalancesRecord> balances = NetworkControl->inputDataBalances.load();
    // The equipped gun counts from 1; before the first balances record it reads 0. A gun that is
    // not one of the type's seven names no weapon file and no other gun's upgrade bytes.
    const int gunNumber = gunType < 0 ? -1 : balances->EquippedGun(gunType) - 1;
    if (gunType < 0 || gunNumber < 0 || gunNumber >= kGunsPerType) {
        Debug::LogWarning(
            "WeaponSettings: no gun {} of game type {} to carry; the weapon keeps its defaults",
            gunNumber + 1, gameType);
        return;
    }
    const std::shared_ptr<const ContentSnapshot> content = OpenBundleContent();
    if (!content) return;  // no bundle open: a scene built without the menu
    const JsonWeapon* record = content->Weapon(gunType, gunNumber);
    if (!record) {
        Debug::LogError("Bundle: {}", content->Missing(WeaponFileName(gunType, gunNumber)));
        return;
    }
    ApplyRecord(*record, balances->GunUpgrades(gunType, gunNumber));
    FillScopeOverlay(*record);
    if (GameObject* optic = GameObject::Find("Optic")) {
        optic->SetActive(false);
    } else {
        Debug::LogWarning("WeaponSettings: the scene has no \"Optic\" to hide");
    }
    ApplyBonuses(*balances);
}

void WeaponSettings::ApplyRecord(const JsonWeapon& record, std::uint16_t upgradeMask) {
    nameWeapon = record.nameWeapon;
    price = record.price;
    static_cast<BallisticFigures&>(*this) = record;
    maximumWear = record.maximumWear;
    unlockLevel = record.unlockLevel;

    // Upgrade values are absolute: only the record of the line's own level applies, and where
    // two lines set the same field the later line wins.
    for (int line = 0; line < kUpgradeLines; ++line) {
        const int level = BalancesRecord::UpgradeLineLevel(upgradeMask, line);
        if (level < 1) continue;
        ReplaceFigures(*this, UpgradeEntry(record, line, level));
    }
}

// Halves the current timeReload in place, so 3 seconds become 1.5, and a second call without
// ApplyRecord in between would halve it again. The skill times are plain assignments and can be
// repeated.
void WeaponSettings::ApplyBonuses(const BalancesRecord& balances) {
    if (balances.equippedCamo == kFastReloadCamo) timeReload *= 0.5f;

    // Tactics go by the level the skills screen shows.
    switch (SkillLevel(balances.skillTactics)) {
        // Level 0 keeps the wait already in the field, which is 15 seconds by default.
        case 0:
            break;
        case 1:
        case 2:
            timeAfterDislocation = 12;
            break;
        case 3:
        case 4:
            timeAfterDislocation = 10;
            break;
        default:
            timeAfterDislocation = 7;
            break;
    }

    // Mechanics go by points, not by level.
    const int mechanics = balances.skillMechanics;
    // The highest threshold is tested first, so each branch needs only its lower bound: 17 points
    // give 3 and 5 seconds, 18 give 2 and 4. Below 1 point both times stay as they are.
    if (mechanics >= 18) {
        timeMissfire = 2;
        timeJamming = 4;
    } else if (mechanics >= 6) {
        timeMissfire = 3;
        timeJamming = 5;
    } else if (mechanics >= 1) {
        timeMissfire = 4;
        timeJamming = 6;
    }
}

// The icon, the gun name and the grid are required and logged when absent; the PDA and range
// widgets may be missing from a scene and are then skipped silently.
void WeaponSettings::FillScopeOverlay(const JsonWeapon& record) const {
    ShowSprite("GunIcon", "GUI/GUNS/", record.pathSprite, true);
    ShowText("Gun Name", nameWeapon, true);
    ShowText("GunNamePDA", "Bullet Drop: " + nameWeapon, false);
    ShowSprite("Grid", "GUI/SniperGrid/", record.pathGrid, true);
    ShowSprite("GridPDA", "GUI/PDAGrid/", record.pathPDA, false);
    ShowText("PDARanges", WithLineBreaks(record.tablePDA), false);
    ShowText("RangesDist", WithLineBreaks(record.tableDist), false);
    ShowText("RangesGrav", WithLineBreaks(record.tableGrav), false);
    ShowText("RangesWind1", WithLineBreaks(record.tableWind1), false);
    ShowText("RangesWind2", WithLineBreaks(record.tableWind2), false);
    ShowText("RangesWind3", WithLineBreaks(record.tableWind3), false);
}

// The drop grows as the share of maxDistance covered, raised to twice bulletParametr, because the
// distances are squared first. With maxDistance 1000, maxOffsetInTop 8 and bulletParametr 1, a
// distance of 500 gives 8 / 1000000 * 250000, so the result is -2.
float WeaponSettings::GetOffsetPerDistance(float d) const {
    if (d >= maxDistance) return -maxOffsetInTop;
    const float a = std::pow(maxDistance * maxDistance, bulletParametr);
    const float b = std::pow(d * d, bulletParametr);
    return static_cast<float>(-(static_cast<double>(maxOffsetInTop) / a * b));
}

// Takes from the full height a part that shrinks with the time left. With timeFireOffset 2,
// parametrMoveFire 4 and koffOffsetTop 1, t = 1 gives 4 - 4 / 4 * 1 = 3, and t = 3 gives 3 again.
// Squaring rest keeps the base of the power non-negative once t has passed timeFireOffset, where a
// fractional exponent would otherwise yield NaN.
float WeaponSettings::GetOffsetPerTime(float t) const {
    const float a = std::pow(timeFireOffset * timeFireOffset, koffOffsetTop);
    const float rest = timeFireOffset - t;
    const float b = std::pow(rest * rest, koffOffsetTop);
    const double p = parametrMoveFire;
    return static_cast<float>(p - p / a * b);
}

}  // namespace longshot
