// The crystal-to-dollar exchange. The offers are written into the screen once per download; the
// screen opens over the sub-screen the player was on and closes back to it.
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuWidgets.h"
#include "menu/content/ContentFiles.h"
#include "network/NetworkControl.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"

namespace longshot {

bool GUIMenuControl::InitMarket() {
    const USDCrystalJSON* offers = &Content().Exchange();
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

void GUIMenuControl::ShowMarket() {
    AudioPlayClickMenu();
    if (menu_widgets::Shown(Market)) {
        // Each of these hides the exchange and plays its own click.
        switch (lastWindowId) {
            case 0:
                ShowMainMenu();
                break;
            case 1:
                ShowSkillsMenu();
                break;
            case 2:
            case 3:
            case 4:
                ShowGunStore(lastWindowId - 2);
                break;
            case 5:
                ShowCamoStore();
                break;
            case 6:
                ShowSelectMode();
                break;
            default:
                break;
        }
        return;
    }
    HideMenuPartWindow();
    menu_widgets::Show(Market);
    menu_widgets::Show(MainBackgroundBlured);
}

void GUIMenuControl::BuyUSD(int type) {
    AudioPlayClickMenu();
    if (!NetworkControl) return;
    const auto& offers = Content().Exchange().PriceCrystalUSD;
    const int price =
        type >= 0 && type < static_cast<int>(offers.size()) ? offers[type].Number : 0;
    RequestPurchase(price, true, [&] { NetworkControl->SendCMDRequestBuyUSD(type); });
}

}  // namespace longshot
