// The gun store's modes, its repair price, its upgrade button and the requests its buttons send.
#include <gtest/gtest.h>

#include <functional>

#include "ProgressScene.h"
#include "menu/MenuWidgets.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "support/RepairPriceCases.h"

namespace longshot::test {
namespace {

using GunStore = ProgressScene;

// Only a missing "priceUpdate" falls back to 0. The level and line keys must be in the JSON,
// because operator[] on a const object does not create them.
int Price(const nlohmann::json& gun, const char* level, const char* line) {
    return gun["UPDATE"][level][line].value("priceUpdate", 0);
}

// Opens the store of type 0 and moves to gun `gun`.
void ShowGun(GUIMenuControl& menu, int gun) {
    // The store opens on the equipped gun, so counting steps from 0 reaches the right gun only
    // while the account has its first gun equipped.
    menu.ShowGunStore(0);
    for (int g = 0; g < gun; ++g) menu.NextPrevGunInStore(true);
}

TEST_F(GunStore, EachModeShowsItsButtonsAndItsButtonSendsItsRequest) {
    struct Case {
        const char* mode;
        int gun, level, wear;
        bool owned;
        bool buy, equip, upgrades, lock;
        const char* buyCaption;
        const char* equipCaption;
        std::string price;
        Bytes press;  // the request of the button shown (buy before equip); empty: none
    } cases[] = {
        {"locked (unlock level 17 at level 16)", 6, 15, 0, false, false, false, false, true, "BUY",
         "EQUIP", "36000 $", {}},
        {"for sale", 1, 1, 0, false, true, false, false, false, "BUY", "EQUIP", "2500 $", {21, 0, 1}},
        {"owned", 1, 1, 0, true, false, true, true, false, "BUY", "EQUIP", "2500 $", {22, 0, 1}},
        {"equipped", 0, 0, 0, true, false, true, true, false, "BUY", "EQUIPED", "1000 $", {22, 0, 0}},
        {"worn", 0, 0, 30, true, true, true, false, false, "REPAIR", "EQUIPED", "150 $", {27, 0, 0}},
    };
    bool opened = false;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        PlayerPrefs::DeleteAll();
        account = server::NewAccount("hash", "player", 0);
        account.level = static_cast<std::uint8_t>(c.level);
        account.gunsOwned[0] = static_cast<std::uint8_t>(1 | (c.owned ? 1 << c.gun : 0));
        account.gunWear[server::GunIndex(0, c.gun)] = static_cast<std::uint8_t>(c.wear);
        if (opened) {
            SendBalances();
        } else {
            OpenMenu();
            opened = true;
        }
        ShowGun(menu(), c.gun);
        GUIMenuControl& m = menu();
        EXPECT_EQ(Shown(m.BuyButton), c.buy);
        EXPECT_EQ(Shown(m.EquipButton), c.equip);
        EXPECT_EQ(Shown(m.UpgradeStock), c.upgrades);
        EXPECT_EQ(Shown(m.GOButtonLock), c.lock);
        EXPECT_EQ(TextOf(m.TextBuyButton), c.buyCaption);
        EXPECT_EQ(TextOf(m.TextEquipButton), c.equipCaption);
        EXPECT_EQ(TextOf(m.PriceGun), c.price);
        if (c.lock) {
            EXPECT_EQ(TextOf("TextButtonLock"), "LVL17");
        }
        // A gun is marked as looked at only once it can be bought.
        EXPECT_EQ(PlayerPrefs::GetInt("GunView0_" + std::to_string(c.gun)), c.lock ? 0 : 1);
        if (c.press.empty()) continue;
        const std::int64_t before = RequestsSent();
        if (c.buy)
            m.BuyWeapon();
        else
            m.EquipWeapon();
        EXPECT_EQ(RequestsSent(), before + 1);
        EXPECT_EQ(LastRequest(), c.press);
    }
}

// Each worked repair price on a gun of its own: gun g of the close range carries case g's price
// and maximum wear, and is worn as much.
TEST_F(GunStore, AWornGunShowsItsRepairPrice) {
    static_assert(std::size(kRepairPriceCases) <= 7, "one close-range gun a case");
    account.level = 30;
    account.gunsOwned[0] = 0x7F;
    for (std::size_t g = 0; g < std::size(kRepairPriceCases); ++g) {
        const RepairPriceCase& c = kRepairPriceCases[g];
        nlohmann::json& gun = content["1_" + std::to_string(g) + ".json"];
        gun["price"] = c.price;
        gun["maximumWear"] = c.maximumWear;
        account.gunWear[server::GunIndex(0, static_cast<int>(g))] =
            static_cast<std::uint8_t>(c.wear);
    }
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowGunStore(0);
    for (const RepairPriceCase& c : kRepairPriceCases) {
        SCOPED_TRACE(testing::Message() << c.wear << "/" << c.maximumWear << " of " << c.price);
        EXPECT_EQ(TextOf(m.TextBuyButton), "REPAIR");
        EXPECT_EQ(TextOf(m.PriceGun), std::to_string(c.expected) + " $");
        // Worn at or past its maximum, the durability bar is empty, not negative.
        EXPECT_EQ(ValueOf(m.sliderParametersWhite[5]) == 0.0f, c.wear >= c.maximumWear);
        EXPECT_GE(ValueOf(m.sliderParametersWhite[5]), 0.0f);
        m.NextPrevGunInStore(true);
    }
}

TEST_F(GunStore, TheUpgradeButtonOffersTheNextLevelInItsCurrencyAndSendsTheCurrentLevel) {
    // Expected prices are read from the same JSON that OpenMenu packs, so editing the content's
    // prices does not break the test. File names count types from 1: type 0, gun 0 is "1_0.json".
    const nlohmann::json& gun = content["1_0.json"];
    struct Case {
        // The level is the number of bits set from bit 3 up: 0x0008 is level 1, 0x0018 is level 2
        // and 0x0038 is level 3, the last one.
        std::uint16_t triggerBits;  // line 1: bits 3..5
        int level;
        bool offered, crystals;
        std::string price;
    } cases[] = {
        {0x0000, 0, true, false, "$ " + std::to_string(Price(gun, "LEVEL1", "TRIGGER"))},
        {0x0008, 1, true, false, "$ " + std::to_string(Price(gun, "LEVEL2", "TRIGGER"))},
        {0x0018, 2, true, true, std::to_string(Price(gun, "LEVEL3", "TRIGGER"))},
        {0x0038, 3, false, false, ""},
    };
    OpenMenu();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.level);
        account.gunUpgrades[server::GunIndex(0, 0)] = c.triggerBits;
        SendBalances();
        // Opening the store again drops the line selected in the previous pass, which the check
        // for a hidden buy button relies on.
        menu().ShowGunStore(0);
        GUIMenuControl& m = menu();
        EXPECT_FALSE(Shown(m.BuyButton)) << "before a line is selected";
        // The level marks of the line.
        for (int j = 0; j < 3; ++j) EXPECT_EQ(Shown(m.LevelGunUpgradeIcon[3 + j]), j < c.level);
        m.SelectGunInStore(2);
        EXPECT_TRUE(Shown(m.GunUpgradeSelected[1]));
        EXPECT_EQ(TextOf(ChildTextOf(m.TextDescription)), "Advanced trigger group: increased rate of fire");
        EXPECT_EQ(Shown(m.BuyButton), c.offered);
        if (!c.offered) {
            // With no next level there is no gain to preview, so the green bars have to be back at
            // zero after the earlier passes.
            for (const Ref<Slider>& bar : m.sliderParametersGreen) EXPECT_EQ(ValueOf(bar), 0.0f);
            continue;
        }
        EXPECT_EQ(TextOf(m.TextBuyButton), "UPGRADE");
        EXPECT_EQ(TextOf(m.PriceGun), c.price);
        EXPECT_EQ(Shown(m.GOCrystalPrice), c.crystals);
        EXPECT_EQ(m.PriceGun->color, c.crystals ? menu_widgets::kPriceCrystals : menu_widgets::kPriceDollars);
        m.BuyWeapon();
        EXPECT_EQ(LastRequest(), (Bytes{26, 0, 0, 1, static_cast<std::uint8_t>(c.level)}));
    }
}

// A crystal upgrade previewed leaves its blue price and crystal sign; whatever mode the next load
// of a gun shows, the price is in dollars again and the sign gone.
TEST_F(GunStore, EveryGunLoadTurnsThePriceGreenAndHidesTheCrystalSign) {
    account.level = 5;
    account.gunsOwned[0] = 0b101;                          // guns 0 and 2
    account.gunUpgrades[server::GunIndex(0, 0)] = 0x0018;  // the trigger of gun 0 at level 2
    account.gunWear[server::GunIndex(0, 2)] = 30;          // gun 2 worn
    OpenMenu();
    GUIMenuControl& m = menu();
    struct Case {
        const char* mode;
        std::function<void()> load;
    } cases[] = {
        {"ready, reloaded by a balances record", [this] { SendBalances(); }},
        {"for sale", [&m] { m.NextPrevGunInStore(true); }},
        {"worn",
         [&m] {
             m.NextPrevGunInStore(true);
             m.NextPrevGunInStore(true);
         }},
        {"locked",
         [&m] {
             for (int g = 0; g < 6; ++g) m.NextPrevGunInStore(true);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        m.ShowGunStore(0);
        m.SelectGunInStore(2);
        ASSERT_TRUE(Shown(m.GOCrystalPrice));
        ASSERT_EQ(m.PriceGun->color, menu_widgets::kPriceCrystals);
        c.load();
        EXPECT_FALSE(Shown(m.GOCrystalPrice));
        EXPECT_EQ(m.PriceGun->color, menu_widgets::kPriceDollars);
        EXPECT_EQ(TextOf(m.PriceGun).back(), '$');
    }
}

// A line at its last level offers nothing: no price beside it, not the one of the line selected
// before.
TEST_F(GunStore, ALineAtLevelThreeShowsNoPrice) {
    account.gunUpgrades[server::GunIndex(0, 0)] = 0x0007 | 0x0018;  // buttstock 3, trigger 2
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowGunStore(0);
    m.SelectGunInStore(2);
    ASSERT_TRUE(Shown(m.GOCrystalPrice));
    m.SelectGunInStore(1);
    EXPECT_FALSE(Shown(m.BuyButton));
    EXPECT_EQ(TextOf(m.PriceGun), "");
    EXPECT_FALSE(Shown(m.GOCrystalPrice));
    m.SelectGunInStore(2);  // and back: the trigger's price again
    EXPECT_EQ(TextOf(m.PriceGun), std::to_string(Price(content["1_0.json"], "LEVEL3", "TRIGGER")));
}

// White: the gun as delivered; yellow: with the buttstock it owns (level 1 sets the recoil's
// divisor to 2); green: with the selected trigger line's next level too (a shot every 0.4 s).
TEST_F(GunStore, TheBarsShowTheGunAsDeliveredWithItsUpgradesAndWithTheNextLevel) {
    nlohmann::json& gun = content["1_0.json"];
    gun["timePauseFire"] = 0.5, gun["timeFireOffset"] = 0.35, gun["parametrMoveFire"] = 2.5;
    gun["UPDATE"]["LEVEL1"]["STOCK"]["parametrMoveFire"] = 2.0;
    gun["UPDATE"]["LEVEL1"]["TRIGGER"]["timePauseFire"] = 0.4;
    account.gunUpgrades[server::GunIndex(0, 0)] = 0x0001;
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowGunStore(0);
    const auto& low = m.MinimumFigures(0);
    const auto& high = m.MaximumFigures(0);
    auto placed = [&](int k, float figure) { return (figure - low[k]) / (high[k] - low[k]); };
    constexpr int kFireRate = 1, kRecoil = 3;

    EXPECT_NEAR(ValueOf(m.sliderParametersWhite[kFireRate]), placed(kFireRate, 2.0f), 1e-5f);
    EXPECT_NEAR(ValueOf(m.sliderParametersWhite[kRecoil]), placed(kRecoil, 0.14f), 1e-5f);
    EXPECT_NEAR(ValueOf(m.sliderParametersYellow[kFireRate]), placed(kFireRate, 2.0f), 1e-5f);
    EXPECT_NEAR(ValueOf(m.sliderParametersYellow[kRecoil]), placed(kRecoil, 0.175f), 1e-5f);
    for (const Ref<Slider>& bar : m.sliderParametersGreen) EXPECT_EQ(ValueOf(bar), 0.0f);

    m.SelectGunInStore(2);  // the trigger: line 1
    EXPECT_NEAR(ValueOf(m.sliderParametersGreen[kFireRate]), placed(kFireRate, 2.5f), 1e-5f);
    EXPECT_NEAR(ValueOf(m.sliderParametersGreen[kRecoil]), placed(kRecoil, 0.175f), 1e-5f);
    for (int k : {0, 2, 4, 5})
        EXPECT_EQ(ValueOf(m.sliderParametersGreen[k]), ValueOf(m.sliderParametersYellow[k])) << k;
}

// A weapon file the bundle lacks: the gun is shown as unavailable, with no price, no upgrades and
// no bars, and neither button can be pressed; the guns beside it are sold as ever.
TEST_F(GunStore, AGunWhoseFileIsMissingIsShownUnavailable) {
    content.erase("1_2.json");
    account.level = 5;
    account.gunsOwned[0] = 0b111;
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowGunStore(0);
    m.NextPrevGunInStore(true);  // gun 1, owned: upgrades on screen
    m.SelectGunInStore(2);
    Logging::Memory().Clear();
    const std::int64_t before = RequestsSent();
    m.NextPrevGunInStore(true);

    EXPECT_EQ(TextOf(m.NameGun), "UNAVAILABLE");
    EXPECT_EQ(TextOf(m.PriceGun), "");
    EXPECT_FALSE(Shown(m.GOCrystalPrice));
    EXPECT_FALSE(Shown(m.UpgradeStock));
    EXPECT_EQ(m.TextureGun->sprite, m.textureMasGun22[2]);
    for (const auto* bars :
         {&m.sliderParametersWhite, &m.sliderParametersYellow, &m.sliderParametersGreen})
        for (const Ref<Slider>& bar : *bars) EXPECT_EQ(ValueOf(bar), 0.0f);
    for (const Ref<GameObject>& button : {m.BuyButton, m.EquipButton}) {
        EXPECT_FALSE(button->GetComponent<Button>()->Press()) << button->name;
    }
    EXPECT_EQ(RequestsSent(), before);
    int warnings = 0;
    for (const Logging::LogLine& line : Logging::Memory().Lines())
        if (line.level == Logging::Level::Warning &&
            line.text.find("1_2.json") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);

    m.NextPrevGunInStore(true);  // gun 3 is there, for sale
    EXPECT_EQ(TextOf(m.NameGun), content["1_3.json"]["nameWeapon"].get<std::string>());
    EXPECT_TRUE(m.BuyButton->GetComponent<Button>()->IsPressable());
}

// A file that is there but does not read is found as the bundle opens, once, naming the file and
// the member: the error screen stays up and no screen meets the record later.
TEST_F(GunStore, AGunFileThatDoesNotReadRefusesTheBundleWhenItOpens) {
    content["2_5.json"]["UPDATE"]["LEVEL2"]["SCOPE"]["damage"] = "high";
    StoreBundle(kVersion);
    ASSERT_FALSE(HasFatalFailure());
    LoadMenu();
    FeedFromMaster(50, 15, AuthAnswerBytes(2, kVersion, "1.0.9"));
    GUIMenuControl& m = menu();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Shown(m.LoadingWeaponBundleError) && std::chrono::steady_clock::now() < deadline) {
        engine.Step(kFrame);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(Shown(m.LoadingWeaponBundleError));
    EXPECT_FALSE(Shown(m.LoadingWeaponBundle));
    EXPECT_EQ(NetworkControl::_instance->statusSettingsLoaded.load(), 0);
    EXPECT_FALSE(m.OpenBundle());
    int errors = 0;
    for (const Logging::LogLine& line : Logging::Memory().Lines())
        if (line.level == Logging::Level::Error && line.text.find("2_5.json") != std::string::npos) {
            ++errors;
            EXPECT_NE(line.text.find("UPDATE.LEVEL2.SCOPE.damage"), std::string::npos) << line.text;
        }
    EXPECT_EQ(errors, 1);
}

TEST_F(GunStore, ALineTheGunDoesNotOfferIsDimmedAndCannotBePressed) {
    // Gun 1 of type 1 has no trigger line.
    ASSERT_TRUE(content["2_1.json"]["UPDATE"]["LEVEL1"]["TRIGGER"].value("flNone", false));
    account.level = 5;
    account.gunsOwned[1] = 0b11;
    // The equipped gun is stored counting from 1, so 2 means gun 1, and the store opens on it
    // without any stepping.
    account.equippedGun[1] = 2;
    OpenMenu();
    menu().ShowGunStore(1);
    GUIMenuControl& m = menu();
    EXPECT_EQ(m.UpgradeTrigger->GetComponent<CanvasGroup>()->alpha, 0.5f);
    EXPECT_FALSE(m.UpgradeTrigger->GetComponent<Button>()->interactable);
    // The stock line of the same gun stays pressable, which shows that the dimming is decided line
    // by line.
    EXPECT_TRUE(m.UpgradeStock->GetComponent<Button>()->interactable);
}

TEST_F(GunStore, TheLastGunDimsTheRightArrowAndNextKeepsIt) {
    account.level = 30;
    // 0x7F owns guns 0 to 6, and equipped value 7 is gun 6, so the store opens at the end of the
    // list.
    account.gunsOwned[1] = 0x7F;
    account.equippedGun[1] = 7;
    OpenMenu();
    menu().ShowGunStore(1);
    GUIMenuControl& m = menu();
    EXPECT_EQ(m.GunStoreRight->GetComponent<Image>()->color, menu_widgets::kArrowDimmed);
    EXPECT_EQ(TextOf(m.NameGun), content["2_6.json"]["nameWeapon"].get<std::string>());
    // Stepping past the end must neither wrap round to gun 0 nor change the name shown.
    m.NextPrevGunInStore(true);
    EXPECT_EQ(TextOf(m.NameGun), content["2_6.json"]["nameWeapon"].get<std::string>());
    EXPECT_EQ(m.GunStoreRight->GetComponent<Image>()->color, menu_widgets::kArrowDimmed);
    EXPECT_EQ(m.GunStoreLeft->GetComponent<Image>()->color, menu_widgets::kArrowOpaque);
    EXPECT_EQ(m.LastWindowId(), 3);

    // A record naming no equipped gun (0) opens the store on the first gun, not on gun -1.
    account.equippedGun[0] = 0;
    // The store reads the equipped gun from the last balances received, so the changed record has
    // to arrive before the store is opened again.
    SendBalances();
    m.ShowGunStore(0);
    EXPECT_EQ(TextOf(m.NameGun), content["1_0.json"]["nameWeapon"].get<std::string>());
}

}  // namespace
}  // namespace longshot::test
