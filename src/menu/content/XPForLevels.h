#pragma once
// The experience thresholds of the bundle ("LevelXP.json"), ascending. A player with experience E
// has passed every row whose XP is at most E; the rows passed are his level index (level shown - 1).
#include <cstdint>
#include <tuple>
#include <vector>

#include "menu/content/JsonReader.h"

namespace longshot {

struct LevelParams {
    std::int32_t XP = 0;     // total experience of the threshold
    std::int32_t LEVEL = 0;  // the level shown once it is passed; not read by the client
};

struct XPForLevels {
    std::vector<LevelParams> LevelXP;
};

// The rows passed with experience E: the leading rows whose XP is at most E (the level index).
inline int LevelsPassed(const XPForLevels& table, std::int64_t experience) {
    int passed = 0;
    for (const LevelParams& row : table.LevelXP) {
        if (experience < row.XP) break;
        ++passed;
    }
    return passed;
}

template <>
struct JsonFields<LevelParams> {
    static constexpr auto list = std::tuple{
        JsonField{"XP", &LevelParams::XP},
        JsonField{"LEVEL", &LevelParams::LEVEL},
    };
};

template <>
struct JsonFields<XPForLevels> {
    static constexpr auto list = std::tuple{JsonField{"LevelXP", &XPForLevels::LevelXP}};
};

}  // namespace longshot
