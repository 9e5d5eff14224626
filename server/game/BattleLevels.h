#pragma once
// The firing positions of the three battle scenes as the battles use them: points and facing,
// indexed by position number. Read from content/levels (LevelLayout); kept apart from the JSON
// records so the datagram path (and its fuzzer) needs no reader.
#include <array>
#include <filesystem>
#include <string>
#include <vector>

namespace longshot::server {

struct FiringSpot {
    float x = 0, y = 0, z = 0;
    float yaw = 0;  // degrees, the direction a soldier placed there faces
};
using LevelSpots = std::vector<FiringSpot>;
using BattleLevels = std::array<LevelSpots, 3>;  // by range

// Reads "Level_00.json" .. "Level_02.json" from `dir`; empty on success, else the first error.
std::string LoadBattleLevels(const std::filesystem::path& dir, BattleLevels& out);
// content/levels of the source tree this build was configured from.
std::filesystem::path DefaultBattleLevelsDirectory();

}  // namespace longshot::server
