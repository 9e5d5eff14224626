/*
 * Fills the firing spots of the three ranges from their layout files and stops at the first one it
 * can't use, leaving ranges already read in `out`.
 */
#include "game/BattleLevels.h"

#include "game/Matchmaker.h"
#include "menu/content/LevelLayout.h"

namespace longshot::server {

std::filesystem::path DefaultBattleLevelsDirectory() {
    return DefaultLevelsDirectory();
}

std::string LoadBattleLevels(const std::filesystem::path& dir, BattleLevels& out) {
    for (int range = 0; range < 3; ++range) {
        auto read = ReadLevelLayoutFile(dir / LevelLayoutFileName(range));
        if (!read) return read.error();
        if (read->positions.size() < static_cast<std::size_t>(kRoomSize))
            return LevelLayoutFileName(range) + ": fewer firing positions than a room has players";
        // Replaces spots of an earlier load; file order is kept, as the index is the position
        // number.
        out[range].clear();
        for (const FiringPosition& p : read->positions)
            out[range].push_back({p.x, p.y, p.z, p.yaw});
    }
    return {};
}

}  // namespace longshot::server
