#pragma once
// The league and range table of the bundle ("levelKofBonus.json"): row 3L + r for league L
// (0 bronze, 1 silver, 2 master) and range r (0 close, 1 mid, 2 long), i.e. the game type.
#include <cstdint>
#include <tuple>
#include <vector>

#include "menu/content/JsonReader.h"

namespace longshot {

// The first four fields are the servers' business; the client only carries them.
struct LevelBonusKof {
    float kofXP = 0;
    float staticBonusXP = 0;
    float killBonusXP = 0;
    std::int32_t dollarsForKill = 0;
    std::int32_t unlockLevel = 0;  // player level from which this league and range can be entered
};

struct LevelsBonusKofJSON {
    std::vector<LevelBonusKof> LevelType;
};

template <>
struct JsonFields<LevelBonusKof> {
    using R = LevelBonusKof;
    static constexpr auto list = std::tuple{
        JsonField{"kofXP", &R::kofXP},
        JsonField{"staticBonusXP", &R::staticBonusXP},
        JsonField{"killBonusXP", &R::killBonusXP},
        JsonField{"dollarsForKill", &R::dollarsForKill},
        JsonField{"unlockLevel", &R::unlockLevel},
    };
};

template <>
struct JsonFields<LevelsBonusKofJSON> {
    static constexpr auto list = std::tuple{JsonField{"LevelType", &LevelsBonusKofJSON::LevelType}};
};

}  // namespace longshot
