// The gun store: one gun of one type on screen, bought, equipped, repaired and upgraded line by
// line. Every action is a request to the master; the store shows the outcome when the next
// balances record reloads the gun on screen (RefreshUIData).
#include <algorithm>
#include <optional>
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuSettingKeys.h"
#include "menu/MenuWidgets.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/StorePrices.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "text/OwnTexts.h"
#include "text/Translations.h"

namespace longshot {

using namespace menu_widgets;

namespace {

// Guns-menu texts.
constexpr int kTextFirstTypeTitle = 1;  // 1..3: the gun types
constexpr int kTextBuy = 4;
constexpr int kTextEquip = 5;
constexpr int kTextEquipped = 6;
constexpr int kTextRepair = 7;
// The level number is appended straight to this text, so any space before the number has to come
// from the text itself.
constexpr int kTextLockLevel = 8;
constexpr int kTextUpgrade = 20;
// The figure labels and their texts 9..14, and the line captions and theirs 15..19.
constexpr const char* kFigureLabels[] = {"TextDamage", "TextDurability", "TextFireRate",
                                         "TextAmmo",   "TextRecoil",     "TextAccuracy"};
// The texts are paired with the labels by position in kFigureLabels: 9 goes to TextDamage, 14 to
// TextAccuracy. Reordering the array means reordering the texts as well.
constexpr int kTextFirstFigure = 9;
constexpr const char* kLineCaptions[] = {"TextButtstock", "TextTrigger", "TextMagazine",
                                         "TextScope", "TextBarrel"};
constexpr int kTextFirstLine = 15;
// Index of durability among the six figures and bars. It is the last one, so loops up to `<
// kDurability` cover the other five and `<=` covers all six. The label array has its own order,
// with durability second.
constexpr int kDurability = 5;
// Stands where a line index is expected but lies outside all of them, so the figures come out with
// the upgrades already owned and no line previewed one level higher.
constexpr int kNoExtraLevel = 100;

// A figure's place on its type's scale. Our decisions: a scale whose ends are equal (every gun
// of the type alike) shows the bar full rather than a quotient of 0 by 0; a scale no gun
// reached (every gun's divisor 0) shows it empty.
float PlaceOnScale(float value, float minimum, float maximum) {
    // Tested first, so the division below never sees a zero span.
    if (maximum == minimum) return 1.0f;
    if (maximum < minimum) return 0.0f;
    // A value of 30 on a scale of 20..60 gives 10 / 40 = 0.25. The result is not clamped: a value
    // beyond an end of the scale lands outside 0..1.
    return (value - minimum) / (maximum - minimum);
}

// A bar missing from the list or left null is skipped, so a scene with fewer bars still loads.
// Only the upper bound is checked; k must not be negative.
void SetBar(const std::vector<Ref<Slider>>& bars, int k, float value) {
    if (k < static_cast<int>(bars.size()) && bars[k]) bars[k]->value = value;
}

}  // namespace

// Picks the type and its starting gun, then lets LoadCurrentWeapon fill the page. That call has to
// come after curTypeGun and curGun are set, because it takes no arguments and reads both.
void GUIMenuControl::ShowGunStore(int _type) {
    AudioPlayClickMenu();
    HideMenuPartWindow();
    Show(MainBackgroundBlured);
    Show(GunStore);
    curTypeGun = _type;
    if (_type >= 0 && _type < kGunTypes) {
        // The equipped gun of the type, counted from 1. Our decision: a record naming no gun
        // (0) or one past the pictures opens the store on the nearest gun there is.
        const int guns = static_cast<int>(GunPictures(_type).size());
        // The record counts from 1 and curGun from 0: equipped gun 3 gives index 2, while 0 gives
        // -1 and is raised to 0. The inner max keeps the upper bound from falling to -1 when a
        // type has no pictures, since std::clamp needs ordered bounds.
        curGun = std::clamp(CurrentBalances()->EquippedGun(_type) - 1, 0, std::max(guns - 1, 0));
        SetText(TypeGunRange, Translations::GetTextGunsMenu(kTextFirstTypeTitle + _type));
    }
    if (curGun == 0) {
        SetArrow(GunStoreLeft, true);
        SetArrow(GunStoreRight, false);
    } else if (curGun == kGunsPerType - 1) {
        SetArrow(GunStoreRight, true);
        SetArrow(GunStoreLeft, false);
    }
    int figureText = kTextFirstFigure;
    for (const char* label : kFigureLabels)
        SetShownText(label, Translations::GetTextGunsMenu(figureText++));
    LoadCurrentWeapon();
    // Types 0..2 become windows 2..4, so each gun type has its own number, apart from the league
    // screen's 6.
    lastWindowId = _type + 2;
}

// The number of pictures, not of weapon records, limits the stepping. A gun with a picture but no
// record can therefore be reached, and LoadCurrentWeapon shows it as unavailable.
void GUIMenuControl::NextPrevGunInStore(bool _next) {
    AudioPlayClickMenu();
    StepBetweenArrows(curGun, static_cast<int>(GunPictures(curTypeGun).size()), _next,
                      GunStoreLeft, GunStoreRight);
    LoadCurrentWeapon();
}

// Redraws the whole page from curTypeGun, curGun and the current balances. It first restores the
// defaults, then the first matching state decides the rest: no record, locked by level, not owned,
// worn, or ready for upgrades. The flags it leaves tell BuyWeapon what the shared buy button
// means.
void GUIMenuControl::LoadCurrentWeapon() {
    const int t = curTypeGun;
    const int g = curGun;
    // Held for the whole method, so the equipped gun, ownership and wear are all read from one
    // record, which stays alive until the return.
    const std::shared_ptr<const BalancesRecord> balances = CurrentBalances();
    // The record's level starts at 0 and unlock levels at 1: a stored 4 is player level 5 and
    // opens a gun with unlockLevel 5.
    const int playerLevel = balances->level + 1;

    GetMinMaxParameters();
    // Undoes what the previous gun left behind: a locked gun hides both buttons and an unavailable
    // one makes them unpressable.
    Show(EquipButton);
    Show(BuyButton);
    SetPressable(EquipButton, true);
    SetPressable(BuyButton, true);
    SetText(TextBuyButton, Translations::GetTextGunsMenu(kTextBuy));
    flBuyGun = true;
    Hide(GOButtonLock);
    if (balances->EquippedGun(t) == g + 1)
        SetText(TextEquipButton, Translations::GetTextGunsMenu(kTextEquipped), kEquipped);
    else
        SetText(TextEquipButton, Translations::GetTextGunsMenu(kTextEquip), kCanEquip);

    // Past this point t indexes the three-element marks array, so a bad type has to leave here.
    if (t < 0 || t >= kGunTypes) {
        Debug::LogError("Store: no gun type {}", t);
        return;
    }
    const JsonWeapon* record = Content().Weapon(t, g);
    if (!record) {
        ShowGunUnavailable(Content().Missing(WeaponFileName(t, g)));
        return;
    }
    const auto& pictures = GunPictures(t);
    if (TextureGun && g >= 0 && g < static_cast<int>(pictures.size()))
        TextureGun->sprite = pictures[g];
    // Kept in members because SelectGunInStore later places the green preview bars on the same
    // scales.
    masMinParametersType = MinimumFigures(t);
    masMaxParametersType = MaximumFigures(t);

    // The gun on screen is kept as a copy; SelectGunInStore and BuyWeapon take its figures and
    // prices from here.
    jsonWeapon = *record;
    SetText(NameGun, jsonWeapon.nameWeapon);
    // Green with the gun's price whatever a previewed crystal upgrade left there.
    SetText(PriceGun, std::to_string(jsonWeapon.price) + " $", kPriceDollars);
    if (Text* description = ChildText(TextDescription)) description->text.clear();

    const GunFigures white = GetParametersWithoutUpgardes(jsonWeapon);
    for (int k = 0; k < kDurability; ++k)
        SetBar(sliderParametersWhite, k,
               PlaceOnScale(white[k], masMinParametersType[k], masMaxParametersType[k]));
    // The share of durability left; a record without a maximum wear counts as unworn.
    const int wear = balances->GunWear(t, g);
    const int maximumWear = jsonWeapon.maximumWear;
    // Wear 30 of 120 gives 0.25, so the bar stands at 0.75. The min caps wear above the maximum,
    // which leaves the bar at 0 instead of below it. The casts avoid an integer division that
    // would drop the fraction.
    const float worn = maximumWear > 0 ? static_cast<float>(std::min(wear, maximumWear)) /
                                             static_cast<float>(maximumWear)
                                       : 0.0f;
    SetBar(sliderParametersWhite, kDurability, 1.0f - worn);
    const GunFigures yellow = GetParametersWithUpgrades(jsonWeapon, kNoExtraLevel);
    for (int k = 0; k <= kDurability; ++k)
        SetBar(sliderParametersYellow, k,
               PlaceOnScale(yellow[k], masMinParametersType[k], masMaxParametersType[k]));
    // Green bars belong to a selected upgrade line, and a freshly loaded gun has none selected.
    for (int k = 0; k <= kDurability; ++k) SetBar(sliderParametersGreen, k, 0.0f);

    // Level comes before ownership and wear. The early return also leaves the gun's view key
    // unwritten, so looking at a locked gun does not count as having seen it.
    if (playerLevel < jsonWeapon.unlockLevel) {
        Show(GOButtonLock);
        if (Text* lock = ChildText(GOButtonLock))
            lock->text =
                Translations::GetTextGunsMenu(kTextLockLevel) + std::to_string(jsonWeapon.unlockLevel);
        SetDisableWeaponUpgrade();
        Hide(BuyButton);
        Hide(EquipButton);
        Hide(GOCrystalPrice);
        return;
    }

    const std::string viewKey = GunViewKey(t, g);
    if (PlayerPrefs::GetInt(viewKey) != 1) {
        PlayerPrefs::SetInt(viewKey, 1);
        const Ref<GameObject>* marks[kGunTypes] = {&GOIndicatorNewGunT0, &GOIndicatorNewGunT1,
                                                   &GOIndicatorNewGunT2};
        Hide(*marks[t]);
    }

    // flBuyGun is still true from the defaults, so the button buys the gun.
    if (!balances->GunOwned(t, g)) {
        SetDisableWeaponUpgrade();
        Show(BuyButton);
        Hide(EquipButton);
        Hide(GOCrystalPrice);
    } else if (wear != 0) {
        SetText(TextBuyButton, Translations::GetTextGunsMenu(kTextRepair));
        // BuyWeapon tests flBuyGun first; left true, it would request a purchase of the gun
        // instead of the repair.
        flBuyGun = false;
        flRepairGun = true;
        Hide(GOCrystalPrice);
        SetText(PriceGun,
                std::to_string(RepairPrice(wear, jsonWeapon.maximumWear, jsonWeapon.price)) + " $",
                kPriceDollars);
        // A worn gun offers no upgrades until it is repaired, but it keeps its equip button.
        SetDisableWeaponUpgrade();
    } else {
        // Once SelectGunInStore clears flBuyGun, this must be false too, or BuyWeapon would take
        // the repair branch instead of the upgrade one.
        flRepairGun = false;
        SetActiveWeaponUpgrade(jsonWeapon);
        // Nothing is for sale until a line is chosen; SelectGunInStore brings the button back.
        Hide(BuyButton);
        // The gun's price stands there now; a crystal symbol left by a preview would mislabel it.
        Hide(GOCrystalPrice);
        int lineText = kTextFirstLine;
        for (const char* caption : kLineCaptions)
            SetShownText(caption, Translations::GetTextGunsMenu(lineText++));
    }
}

// Both buttons stay visible but cannot be pressed, so no request goes out for a gun without a
// record. The next LoadCurrentWeapon makes them pressable again.
void GUIMenuControl::ShowGunUnavailable(const std::string& why) {
    Debug::LogWarning("Store: {}; the gun is shown as unavailable", why);
    const auto& pictures = GunPictures(curTypeGun);
    if (TextureGun && curGun >= 0 && curGun < static_cast<int>(pictures.size()))
        TextureGun->sprite = pictures[curGun];
    SetText(NameGun, GetOwnText(OwnText::StoreItemUnavailable));
    SetText(PriceGun, "", kPriceDollars);
    Hide(GOCrystalPrice);
    if (Text* description = ChildText(TextDescription)) description->text.clear();
    SetDisableWeaponUpgrade();
    for (const auto* bars :
         {&sliderParametersWhite, &sliderParametersYellow, &sliderParametersGreen})
        for (int k = 0; k <= kDurability; ++k) SetBar(*bars, k, 0.0f);
    SetPressable(BuyButton, false);
    SetPressable(EquipButton, false);
}

void GUIMenuControl::SetDisableWeaponUpgrade() {
    for (const Ref<GameObject>* line :
         {&UpgradeStock, &UpgradeTrigger, &UpgradeMagazine, &UpgradeScope, &UpgradeBarrel})
        Hide(*line);
    Hide(TextDescription);
    for (const Ref<GameObject>& frame : GunUpgradeSelected) Hide(frame);
    for (const Ref<GameObject>& mark : LevelGunUpgradeIcon) Hide(mark);
}

// Prepares what a later line selection relies on: the level of each line in upgradeLevel and the
// price of its next level in dictUpgradePrice.
void GUIMenuControl::SetActiveWeaponUpgrade(const JsonWeapon& weapon) {
    const Ref<GameObject>* lines[kUpgradeLines] = {&UpgradeStock, &UpgradeTrigger,
                                                   &UpgradeMagazine, &UpgradeScope, &UpgradeBarrel};
    for (const Ref<GameObject>* line : lines) Show(*line);
    Show(TextDescription);
    for (const Ref<GameObject>& frame : GunUpgradeSelected) Hide(frame);

    const std::uint16_t mask = CurrentBalances()->GunUpgrades(curTypeGun, curGun);
    for (int line = 0; line < kUpgradeLines; ++line)
        upgradeLevel[line] = BalancesRecord::UpgradeLineLevel(mask, line);
    // Mark i follows bit i of the mask: a mask of 5 shows marks 0 and 2 and hides the others.
    for (int i = 0; i < kUpgradeLines * kUpgradeLevels; ++i)
        if (i < static_cast<int>(LevelGunUpgradeIcon.size()))
            SetShown(LevelGunUpgradeIcon[i], ((mask >> i) & 1u) != 0);

    // Cleared first so that no price of the previous gun survives. A line at level 1 gets the
    // price of level 2; a full line gets no entry, which is why SelectGunInStore checks the level
    // before reading a price.
    dictUpgradePrice.clear();
    for (int k = 0; k < kUpgradeLines; ++k)
        if (upgradeLevel[k] < kUpgradeLevels)
            dictUpgradePrice[k] = UpgradeEntry(weapon, k, upgradeLevel[k] + 1).priceUpdate;

    // Entries count from level 1. A line whose first entry is flNone stays visible but cannot be
    // pressed.
    for (int k = 0; k < kUpgradeLines; ++k)
        SetPressable(*lines[k], !UpgradeEntry(weapon, k, 1).flNone);
}

// Lines arrive counted from 1 and are stored from 0. An argument out of range leaves the earlier
// selection, its price and its bars as they were.
void GUIMenuControl::SelectGunInStore(int typeUpgrade) {
    AudioPlayClickMenu();
    if (typeUpgrade < 1 || typeUpgrade > kUpgradeLines) return;
    for (const Ref<GameObject>& frame : GunUpgradeSelected) Hide(frame);
    selectedUprade = typeUpgrade - 1;
    if (selectedUprade < static_cast<int>(GunUpgradeSelected.size()))
        Show(GunUpgradeSelected[selectedUprade]);

    const int level = upgradeLevel[selectedUprade];
    if (level < kUpgradeLevels) {
        Show(BuyButton);
        const std::int32_t price = dictUpgradePrice[selectedUprade];
        // The level already held decides the currency, and BuyWeapon passes the same level to the
        // same test, so the price shown and the request agree.
        if (UpgradePaidInCrystals(level)) {
            SetText(PriceGun, std::to_string(price), kPriceCrystals);
            Show(GOCrystalPrice);
        } else {
            SetText(PriceGun, "$ " + std::to_string(price), kPriceDollars);
            Hide(GOCrystalPrice);
        }
        SetText(TextBuyButton, Translations::GetTextGunsMenu(kTextUpgrade));
        flBuyGun = false;
        const GunFigures green = GetParametersWithUpgrades(jsonWeapon, selectedUprade);
        for (int k = 0; k <= kDurability; ++k)
            SetBar(sliderParametersGreen, k,
                   PlaceOnScale(green[k], masMinParametersType[k], masMaxParametersType[k]));
    } else {
        // Nothing to buy, so no price: not the one of the line selected before.
        for (int k = 0; k <= kDurability; ++k) SetBar(sliderParametersGreen, k, 0.0f);
        Hide(BuyButton);
        SetText(PriceGun, "");
        Hide(GOCrystalPrice);
    }
    if (Text* description = ChildText(TextDescription))
        description->text = Translations::GetTextUpgradeDescription(typeUpgrade);
}

// One button serves three requests. The flags are tested in order: flBuyGun for the gun, then
// flRepairGun, and with both false the selected upgrade line.
void GUIMenuControl::BuyWeapon() {
    AudioPlayClickMenu();
    if (!NetworkControl) return;
    const auto type = static_cast<std::uint8_t>(curTypeGun);
    const auto gun = static_cast<std::uint8_t>(curGun);
    if (flBuyGun) {
        RequestPurchase(jsonWeapon.price, false,
                        [&] { NetworkControl->SendCMDBuyWeapon(type, gun); });
    } else if (flRepairGun) {
        // Wear is read again at the press, so the repair price follows the current balances rather
        // than the record the page was drawn from.
        const int wear = CurrentBalances()->GunWear(curTypeGun, curGun);
        RequestPurchase(RepairPrice(wear, jsonWeapon.maximumWear, jsonWeapon.price), false,
                        [&] { NetworkControl->SendCMDRepairWeapon(type, gun); });
    } else {
        // The line's current level (0..2), not the level being bought.
        const int level = upgradeLevel[selectedUprade];
        RequestPurchase(dictUpgradePrice[selectedUprade], UpgradePaidInCrystals(level), [&] {
            NetworkControl->SendCMDBuyUppgradeWeapon(type, gun,
                                                     static_cast<std::uint8_t>(selectedUprade),
                                                     static_cast<std::uint8_t>(level));
        });
    }
}

const std::vector<std::shared_ptr<const Sprite>>& GUIMenuControl::GunPictures(int type) const {
    // Static because a reference to it is returned and must outlive the call. Types outside 0..2
    // get this empty list, which the callers' size checks handle.
    static const std::vector<std::shared_ptr<const Sprite>> none;
    return type == 0 ? textureMasGun22 : type == 1 ? textureMasGun762 : type == 2 ? textureMasGun50 : none;
}

// Nothing changes on screen here; the caption turns to equipped when LoadCurrentWeapon next runs
// with a record naming this gun.
void GUIMenuControl::EquipWeapon() {
    AudioPlayClickMenu();
    if (NetworkControl)
        NetworkControl->SendCMDEquipWeapon(static_cast<std::uint8_t>(curTypeGun),
                                           static_cast<std::uint8_t>(curGun));
}

}  // namespace longshot
