// The camouflage store: camouflages rented for a number of battles, in dollars or crystals; the
// default camouflage 0 is free and unlimited. The master counts the battles and takes the money;
// the store shows what the balances record says.
#include <optional>
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuWidgets.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/StorePrices.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/log/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "text/OwnTexts.h"
#include "text/Translations.h"

namespace longshot {

using namespace menu_widgets;

namespace {

// Camouflage texts.
constexpr int kTextEquip = 1;
constexpr int kTextEquipped = 2;
constexpr int kTextUnlimited = 3;
// Follows the count directly: with 12 battles left the line is "12" and then this text, so any
// space between them has to be part of the text.
constexpr int kTextGamesLeft = 4;
constexpr int kTextStoreTitle = 5;
constexpr int kTextRent = 6;
// The highest camouflage number, which fits a textureCamo of eight pictures, 0 to 7.
constexpr int kLastCamo = 7;

}  // namespace

// Opens on the equipped camouflage, not the one last looked at. HideMenuPartWindow also hides
// CamoStore, so it has to run before the Show calls.
void GUIMenuControl::ShowCamoStore() {
    AudioPlayClickMenu();
    HideMenuPartWindow();
    Show(CamoStore);
    Show(MainBackgroundBlured);
    curCamo = CurrentBalances()->equippedCamo;
    // A camouflage number the pictures do not reach shows the default one.
    if (curCamo < 0 || curCamo >= static_cast<int>(textureCamo.size())) curCamo = 0;
    if (curCamo == 0) SetArrow(CamoStoreLeft, true);
    if (curCamo == kLastCamo) SetArrow(CamoStoreRight, true);
    SetShownText("TypeTextCamoStore", Translations::GetTextCamoMenu(kTextStoreTitle));
    LoadCurrentCamo();
    // Records this store as the sub-screen to come back to when the exchange is closed.
    lastWindowId = 5;
}

// The number of pictures bounds the step. The step changes curCamo, so the redraw has to come
// after it.
void GUIMenuControl::NextPrevCamoInStore(bool next) {
    AudioPlayClickMenu();
    StepBetweenArrows(curCamo, static_cast<int>(textureCamo.size()), next, CamoStoreLeft,
                      CamoStoreRight);
    LoadCurrentCamo();
}

// Redraws the whole item from curCamo and the current balances. The picture and buttons depend
// only on these and are set first; the name, description and price need the bundle's record and
// come after it is found.
void GUIMenuControl::LoadCurrentCamo() {
    const int c = curCamo;
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    if (TextureCamo && c >= 0 && c < static_cast<int>(textureCamo.size()))
        TextureCamo->sprite = textureCamo[c];
    const int gamesLeft = balances->CamoBattlesLeft(c);
    // An unavailable item viewed before this one leaves both buttons unpressable, so they are
    // enabled again on each redraw.
    SetPressable(CamoEquipButton, true);
    SetPressable(CamoRentButton, true);
    // The default camouflage can be equipped whatever its count. Camouflage 3 with 12 battles left
    // shows both buttons, with 0 left only the rent button, and camouflage 0 only the equip
    // button.
    if (c == 0 || gamesLeft != 0) {
        Show(CamoEquipButton);
        if (c == balances->equippedCamo)
            SetText(TextCamoEquipButton, Translations::GetTextCamoMenu(kTextEquipped), kEquipped);
        else
            SetText(TextCamoEquipButton, Translations::GetTextCamoMenu(kTextEquip), kCanEquip);
    } else {
        Hide(CamoEquipButton);
    }
    if (c != 0) {
        Show(CamoRentButton);
        if (Text* caption = ChildText(CamoRentButton))
            caption->text = Translations::GetTextCamoMenu(kTextRent);
    } else {
        Hide(CamoRentButton);
    }

    // Without a record there is nothing to read the texts or price from. This exit comes after the
    // buttons were enabled above, so that ShowCamoUnavailable has the last word on them.
    const JsonCamo* camo = Content().Camo(c);
    if (!camo) {
        ShowCamoUnavailable(Content().Missing(CamoFileName(c)));
        return;
    }
    SetText(NameCamo, Translations::GetTextCamoName(*camo));
    SetText(DescriptionCamo, Translations::GetTextCamoDescription(*camo));
    const CamoPrice price = PriceOfCamo(*camo);
    // A dollar price carries its sign in the text, while a crystal price is a bare number with the
    // crystal picture beside it; each branch therefore also sets that picture's visibility, or the
    // last item's would remain.
    if (!price.crystals) {
        SetText(PriceCamo, std::to_string(price.amount) + " $", kPriceDollars);
        Hide(CrystalInStoreCamo);
    } else {
        SetText(PriceCamo, std::to_string(price.amount), kPriceCrystals);
        Show(CrystalInStoreCamo);
    }
    SetText(QuantityCamo, c != 0 ? std::to_string(gamesLeft) + Translations::GetTextCamoMenu(kTextGamesLeft)
                                 : Translations::GetTextCamoMenu(kTextUnlimited));
}

// Blanks each text the previous item may have filled. The buttons keep the visibility
// LoadCurrentCamo gave them but cannot be pressed.
void GUIMenuControl::ShowCamoUnavailable(const std::string& why) {
    Debug::LogWarning("Store: {}; the camouflage is shown as unavailable", why);
    SetText(NameCamo, GetOwnText(OwnText::StoreItemUnavailable));
    SetText(DescriptionCamo, "");
    SetText(PriceCamo, "", kPriceDollars);
    Hide(CrystalInStoreCamo);
    SetText(QuantityCamo, "");
    SetPressable(CamoEquipButton, false);
    SetPressable(CamoRentButton, false);
}

void GUIMenuControl::BuyCamo() {
    AudioPlayClickMenu();
    if (!NetworkControl) return;
    const JsonCamo* camo = Content().Camo(curCamo);
    // The price serves only the notice about balances that do not cover it; the command carries
    // just the camouflage number. A missing record gives a default price and does not stop the
    // request.
    const CamoPrice price = camo ? PriceOfCamo(*camo) : CamoPrice{};
    RequestPurchase(price.amount, price.crystals,
                    [&] { NetworkControl->SendCMDBuyCamo(static_cast<std::uint8_t>(curCamo)); });
}

// Nothing changes on screen here. The caption turns to equipped when LoadCurrentCamo next runs
// with balances that name this camouflage.
void GUIMenuControl::EquipCamo() {
    AudioPlayClickMenu();
    if (NetworkControl) NetworkControl->SendCMDEquipCamo(static_cast<std::uint8_t>(curCamo));
}

}  // namespace longshot
