#pragma once
// One camouflage of the bundle ("camo_0.json" .. "camo_7.json"); 0 is the free default one.
#include <cstdint>
#include <string>
#include <tuple>

#include "menu/content/JsonReader.h"

namespace longshot {

struct JsonCamo {
    std::string name;                // every language but Russian
    std::string nameRU;
    std::int32_t price = 0;          // dollars; 0 means the camouflage is priced in crystals
    std::int32_t priceCrystal = 0;   // shown when price is 0
    std::string descriptionEN;       // every language but Russian
    std::string descriptionRU;
};

template <>
struct JsonFields<JsonCamo> {
    using R = JsonCamo;
    static constexpr auto list = std::tuple{
        JsonField{"name", &R::name},
        JsonField{"nameRU", &R::nameRU},
        JsonField{"price", &R::price},
        JsonField{"priceCrystal", &R::priceCrystal},
        JsonField{"descriptionEN", &R::descriptionEN},
        JsonField{"descriptionRU", &R::descriptionRU},
    };
};

}  // namespace longshot
