// The crystal-to-dollar exchange. The offers are written into the screen once per download; the
// screen's buttons come with the exchange feature.
#include <string>

#include "menu/BundleRecords.h"
#include "menu/GUIMenuControl.h"
#include "menu/content/ContentFiles.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace longshot {

bool GUIMenuControl::InitMarket() {
    const std::optional<USDCrystalJSON> offers = ReadExchangeOffers(bundle.get());
    if (!offers) return false;
    for (int i = 0; i < kExchangeOffers; ++i) {
        if (static_cast<std::size_t>(i) >= offers->PriceCrystalUSD.size()) {
            Debug::LogError("Bundle: {} holds {} exchange offers, the screen shows {}",
                            kPriceCrystalUsdFile, offers->PriceCrystalUSD.size(), kExchangeOffers);
            break;
        }
        const CrystalUSD& offer = offers->PriceCrystalUSD[i];
        // The price in crystals, and the dollars the offer gives.
        if (static_cast<std::size_t>(i) < textPriceUSD.size() && textPriceUSD[i])
            textPriceUSD[i]->text = std::to_string(offer.Number);
        if (static_cast<std::size_t>(i) < textCountCrystalUSD.size() && textCountCrystalUSD[i])
            textCountCrystalUSD[i]->text = "$ " + std::to_string(offer.USD);
    }
    return true;
}

// The exchange feature fills these.
void GUIMenuControl::ShowMarket() {}
void GUIMenuControl::BuyUSD(int) {}

}  // namespace longshot
