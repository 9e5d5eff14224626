#pragma once
// The crystal-to-dollar exchange offers of the bundle ("priceCrystalUSD.json"); the row is the
// offer number of the exchange request.
#include <cstdint>
#include <tuple>
#include <vector>

#include "menu/content/JsonReader.h"

namespace longshot {

struct CrystalUSD {
    std::int32_t USD = 0;     // dollars the offer gives
    std::int32_t Number = 0;  // crystals it costs
};

struct USDCrystalJSON {
    std::vector<CrystalUSD> PriceCrystalUSD;
};

template <>
struct JsonFields<CrystalUSD> {
    static constexpr auto list = std::tuple{
        JsonField{"USD", &CrystalUSD::USD},
        JsonField{"Number", &CrystalUSD::Number},
    };
};

template <>
struct JsonFields<USDCrystalJSON> {
    static constexpr auto list = std::tuple{JsonField{"PriceCrystalUSD", &USDCrystalJSON::PriceCrystalUSD}};
};

}  // namespace longshot
