#pragma once
// The content bundle, read once: every record parsed when the bundle opens (client) or at start
// (server), then shared read-only by the menus, the battle and the master. Records that the game
// runs without (a gun, a camouflage, the skills) may be absent; the screen that wants one says so
// through Missing(). A file that is there but does not read refuses the whole bundle, once, with
// the error naming the file and the member.
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "menu/content/ContentFiles.h"
#include "menu/content/JsonCamo.h"
#include "menu/content/JsonSkills.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/LevelsBonusKofJSON.h"
#include "menu/content/USDCrystalJSON.h"
#include "menu/content/XPForLevels.h"

namespace longshot {

class ContentSnapshot;

// The records a snapshot holds; absent ones are those the bundle lacks.
struct ContentRecords {
    std::array<std::array<std::optional<JsonWeapon>, kGunsPerType>, kGunTypes> weapons;
    std::array<std::optional<JsonCamo>, kCamouflages> camos;
    std::optional<JsonSkills> skills;
    XPForLevels levels;
    USDCrystalJSON exchange;
    LevelsBonusKofJSON leagues;
};

struct OpenedContent {
    std::shared_ptr<const ContentSnapshot> content;
    std::string error;  // why content is null: names the file (and the member) at fault
};

class ContentSnapshot {
public:
    // The whole text of a file of the bundle by its exact name, or nothing when it has none.
    using FileText = std::function<std::optional<std::string>(std::string_view fileName)>;

    // Reads every file of BundleFileNames() through `fileText`. `bundleName` names the bundle in
    // the texts of Missing(). The three tables read at opening (experience, exchange, leagues)
    // must be there.
    static OpenedContent Read(std::string bundleName, const FileText& fileText);

    // A snapshot of no bundle: every record absent, every table empty; Missing() says that no
    // bundle is open.
    static const ContentSnapshot& None();

    ContentSnapshot() = default;
    // Records made elsewhere (tests, the fuzzers), as the bundle `bundleName`.
    explicit ContentSnapshot(ContentRecords records, std::string bundleName = std::string(kBundleName))
        : bundleName_(std::move(bundleName)), records_(std::move(records)) {}

    // Null when the bundle has no such file, or the numbers name no gun or camouflage.
    const JsonWeapon* Weapon(int gunType, int gunNumber) const;
    const JsonCamo* Camo(int camo) const;
    const JsonSkills* Skills() const;
    const XPForLevels& Levels() const { return records_.levels; }
    const USDCrystalJSON& Exchange() const { return records_.exchange; }
    const LevelsBonusKofJSON& Leagues() const { return records_.leagues; }

    // What a reader reports for an absent record: "weaponsettings has no file 1_2.json".
    std::string Missing(std::string_view fileName) const;

private:
    std::string bundleName_;  // empty for None()
    ContentRecords records_;
};

}  // namespace longshot
