/*
 * Reads the firing positions of a level and refuses a layout that has none or has one outside the
 * range the wire carries. The text reader and the disk reader both pass their result through
 * Checked, so the same rules hold for either source.
 */
#include "menu/content/LevelLayout.h"

#include <cmath>

namespace longshot {

namespace {

ReadResult<LevelLayout> Checked(ReadResult<LevelLayout> read, std::string_view fileName) {
    if (!read) return read;
    const auto& positions = read.value().positions;
    if (positions.empty())
        return ReadResult<LevelLayout>::Fail(std::string(fileName) + ": member \"positions\" holds no position");
    for (std::size_t i = 0; i < positions.size(); ++i) {
        const FiringPosition& p = positions[i];
        for (auto [name, value] : {std::pair{"x", p.x}, std::pair{"y", p.y}, std::pair{"z", p.z}}) {
            // The bound itself passes, and the negated test also catches NaN. A z of -400 in the
            // second position is reported as "positions[1].z".
            if (!(std::fabs(value) <= kWirePositionLimit))
                return ReadResult<LevelLayout>::Fail(std::string(fileName) + ": member \"positions[" +
                                                     std::to_string(i) + "]." + name +
                                                     "\" lies beyond the +-327.67 units the wire carries");
        }
    }
    return read;
}

}  // namespace

// The number goes in as given, without the plus one of WeaponFileName; the 0 is fixed text, not
// padding.
std::string LevelSceneName(int gunType) { return "Level_0" + std::to_string(gunType); }

std::string LevelLayoutFileName(int gunType) { return LevelSceneName(gunType) + ".json"; }

std::filesystem::path DefaultLevelsDirectory() {
    return std::filesystem::path(LONGSHOT_CONTENT_DIR) / "levels";
}

ReadResult<LevelLayout> ReadLevelLayout(std::string_view text, std::string_view fileName) {
    return Checked(ReadJson<LevelLayout>(text, fileName), fileName);
}

ReadResult<LevelLayout> ReadLevelLayoutFile(const std::filesystem::path& file) {
    return Checked(ReadJsonFile<LevelLayout>(file), file.string());
}

}  // namespace longshot
