#pragma once
// The firing positions of one battle scene ("Level_00.json" .. "Level_02.json" in content/levels),
// read by the game server (where to place players and bots) and by the client's scene builders
// (where the soldier avatars stand). The index of a position is its position number.
#include <filesystem>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "menu/content/JsonReader.h"

namespace longshot {

// Scene coordinates: y up, yaw 0 looks along +z and positive yaw turns right (towards +x).
struct FiringPosition {
    float x = 0;
    float y = 0;    // the ground the soldier stands on
    float z = 0;
    float yaw = 0;  // degrees: the direction the soldier faces when placed, towards the field
};

struct LevelLayout {
    std::string level;        // the scene's name, "Level_00"
    float eyeHeight = 0;      // the camera above a position's ground point
    std::vector<FiringPosition> positions;
};

template <>
struct JsonFields<FiringPosition> {
    using R = FiringPosition;
    static constexpr auto list = std::tuple{
        JsonField{"x", &R::x}, JsonField{"y", &R::y}, JsonField{"z", &R::z}, JsonField{"yaw", &R::yaw},
    };
};

template <>
struct JsonFields<LevelLayout> {
    using R = LevelLayout;
    static constexpr auto list = std::tuple{
        JsonField{"level", &R::level},
        JsonField{"eyeHeight", &R::eyeHeight},
        JsonField{"positions", &R::positions},
    };
};

// Positions travel as hundredths in 15 bits and a sign, so no coordinate may pass this.
inline constexpr float kWirePositionLimit = 327.67f;

// "Level_00" for gun type (range) 0.
std::string LevelSceneName(int gunType);
// "Level_00.json".
std::string LevelLayoutFileName(int gunType);
// content/levels of the source tree this build was configured from.
std::filesystem::path DefaultLevelsDirectory();

// The reading rules of JsonReader.h, and also an error for a layout without positions or with a
// coordinate the wire cannot carry.
ReadResult<LevelLayout> ReadLevelLayout(std::string_view text, std::string_view fileName);
ReadResult<LevelLayout> ReadLevelLayoutFile(const std::filesystem::path& file);

}  // namespace longshot
