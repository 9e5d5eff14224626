#pragma once
// The skill tiers of the bundle ("skills.json"): row 5k + n is tier n of line k
// (0 stealth, 1 tactics, 2 mechanics); the row is the skill number of the skills screen.
#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include "menu/content/JsonReader.h"

namespace longshot {

struct SkillParameters {
    std::string name;            // every language but Russian
    std::string nameRU;
    std::string description;     // what the tier gives, every language but Russian
    std::string descriptionRU;
    std::int32_t priceInfo = 0;  // shown after "Price: "; the points really needed are fixed by the game
};

struct JsonSkills {
    std::vector<longshot::SkillParameters> SkillParameters;  // qualified: the member shares the type's name
};

template <>
struct JsonFields<SkillParameters> {
    using R = SkillParameters;
    static constexpr auto list = std::tuple{
        JsonField{"name", &R::name},
        JsonField{"nameRU", &R::nameRU},
        JsonField{"description", &R::description},
        JsonField{"descriptionRU", &R::descriptionRU},
        JsonField{"priceInfo", &R::priceInfo},
    };
};

template <>
struct JsonFields<JsonSkills> {
    static constexpr auto list = std::tuple{JsonField{"SkillParameters", &JsonSkills::SkillParameters}};
};

}  // namespace longshot
