// The camouflage store, the skills screen and the exchange: what each shows from the balances and
// the bundle, and the requests their buttons send.
#include <gtest/gtest.h>

#include "ProgressScene.h"
#include "menu/MenuWidgets.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace longshot::test {
namespace {

using SpendingScreens = ProgressScene;

TEST_F(SpendingScreens, CamouflagesShowTheirGamesLeftPriceAndButtons) {
    content["camo_3.json"]["price"] = 0;
    content["camo_3.json"]["priceCrystal"] = 40;
    account.equippedCamo = 2;
    account.camoOwned[2] = 4;
    OpenMenu();
    GUIMenuControl& m = menu();
    struct Case {
        int camo, gamesLeft;
        const char* quantity;
        bool rent, equip;
        const char* equipCaption;
        const char* price;
        bool crystals;
    } cases[] = {
        {0, 0, "Unlimited", false, true, "EQUIP", "0", true},
        {1, 0, "0 Games left", true, false, "", "800 $", false},
        {2, 4, "4 Games left", true, true, "EQUIPED", "800 $", false},
        {3, 5, "5 Games left", true, true, "EQUIP", "40", true},
    };
    account.camoOwned[3] = 5;
    SendBalances();
    m.ShowCamoStore();  // on the equipped camouflage 2
    EXPECT_EQ(TextOf(m.NameCamo), "Desert");
    EXPECT_EQ(TextOf("TypeTextCamoStore"), "CAMOUFLAGE STORE");
    for (int i = 0; i < 2; ++i) m.NextPrevCamoInStore(false);
    EXPECT_EQ(m.CamoStoreLeft->GetComponent<Image>()->color, menu_widgets::kArrowDimmed);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.camo);
        if (c.camo > 0) m.NextPrevCamoInStore(true);
        EXPECT_EQ(TextOf(m.QuantityCamo), c.quantity);
        EXPECT_EQ(Shown(m.CamoRentButton), c.rent);
        if (c.rent) {
            EXPECT_EQ(TextOf(ChildTextOf(m.CamoRentButton)), "RENT");
        }
        EXPECT_EQ(Shown(m.CamoEquipButton), c.equip);
        if (c.equip) {
            EXPECT_EQ(TextOf(m.TextCamoEquipButton), c.equipCaption);
        }
        if (c.camo != 0) {
            EXPECT_EQ(TextOf(m.PriceCamo), c.price);
            EXPECT_EQ(Shown(m.CrystalInStoreCamo), c.crystals);
        }
    }
    m.BuyCamo();
    EXPECT_EQ(LastRequest(), (Bytes{24, 3}));
    m.EquipCamo();
    EXPECT_EQ(LastRequest(), (Bytes{25, 3}));
    EXPECT_EQ(m.LastWindowId(), 5);
}

TEST_F(SpendingScreens, ACamouflageByteBeyondThePicturesOpensTheDefaultOne) {
    account.equippedCamo = 9;  // a slot the record carries, with no picture
    OpenMenu();
    menu().ShowCamoStore();
    EXPECT_EQ(TextOf(menu().NameCamo), "Standard");
    EXPECT_EQ(TextOf(menu().QuantityCamo), "Unlimited");
}

// A camouflage file the bundle lacks: shown as unavailable, nothing to rent or equip, and not the
// name, price and buttons of the camouflage before it.
TEST_F(SpendingScreens, ACamouflageWhoseFileIsMissingIsShownUnavailable) {
    content.erase("camo_2.json");
    account.camoOwned[2] = 4;
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowCamoStore();
    m.NextPrevCamoInStore(true);  // camouflage 1: for rent
    Logging::Memory().Clear();
    const std::int64_t before = RequestsSent();
    m.NextPrevCamoInStore(true);

    EXPECT_EQ(TextOf(m.NameCamo), "UNAVAILABLE");
    EXPECT_EQ(TextOf(m.DescriptionCamo), "");
    EXPECT_EQ(TextOf(m.PriceCamo), "");
    EXPECT_FALSE(Shown(m.CrystalInStoreCamo));
    EXPECT_EQ(m.TextureCamo->sprite, m.textureCamo[2]);
    for (const Ref<GameObject>& button : {m.CamoRentButton, m.CamoEquipButton}) {
        if (Shown(button)) {
            EXPECT_FALSE(button->GetComponent<Button>()->Press()) << button->name;
        }
    }
    EXPECT_EQ(RequestsSent(), before);
    int warnings = 0;
    for (const Logging::LogLine& line : Logging::Memory().Lines())
        if (line.level == Logging::Level::Warning &&
            line.text.find("camo_2.json") != std::string::npos)
            ++warnings;
    EXPECT_EQ(warnings, 1);

    m.NextPrevCamoInStore(true);
    EXPECT_EQ(TextOf(m.NameCamo), content["camo_3.json"]["name"].get<std::string>());
    EXPECT_TRUE(m.CamoRentButton->GetComponent<Button>()->IsPressable());
}

// The price line of a skill is the bundle's text, the charge the tier table: a bundle whose text
// says otherwise is reported when it opens, naming the tier.
TEST_F(SpendingScreens, ASkillPriceTextThatDiffersFromItsTierIsReportedWhenTheBundleOpens) {
    auto& rows = content["skills.json"]["SkillParameters"];
    rows[7]["priceInfo"] = 4;  // tactics tier 2 costs 3
    OpenMenu();
    std::vector<std::string> warnings;
    for (const Logging::LogLine& line : Logging::Memory().Lines())
        if (line.level == Logging::Level::Warning &&
            line.text.find("skills.json") != std::string::npos)
            warnings.push_back(line.text);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("SkillParameters[7]"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find(rows[7]["name"].get<std::string>()), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[0].find("is 4, the tier costs 3 points"), std::string::npos) << warnings[0];
}

TEST_F(SpendingScreens, SkillTiersFillByPointsAndOnlyTheNextAffordableTierIsForSale) {
    // Level 10 (index 9): stealth 6, mechanics 1 points spent; 2 left.
    account.level = 9;
    account.skillStealth = 6;
    account.skillMechanics = 1;
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowSkillsMenu();
    EXPECT_EQ(TextOf(m.textAvailableUpgrade), "SKILL POINTS: 2");
    EXPECT_EQ(PlayerPrefs::GetInt("SkillView"), 10);
    EXPECT_FALSE(Shown(m.GOIndicatorNewSkill));
    for (int i = 0; i < 15; ++i) {
        const bool bought = i < 3 || i == 10;
        EXPECT_EQ(m.imageSkills[i]->fillAmount, bought ? 1.0f : 0.0f) << "image " << i;
        const bool open = (i >= 1 && i <= 3) || i == 11;
        EXPECT_EQ(m.imageGraySkills[i]->color == Color::white, open) << "frame " << i;
    }
    struct Case {
        int skill;
        bool forSale;
    } cases[] = {
        {3, false},   // stealth tier 3 costs 5 > 2
        {11, true},   // mechanics tier 1 costs 2
        {12, false},  // not the next mechanics tier
        {5, true},    // tactics tier 0 costs 1
        {6, false},   // tactics tier 1 before tier 0
    };
    for (const Case& c : cases) {
        m.LoadCurrentSkill(c.skill);
        EXPECT_EQ(Shown(m.SkillsUpgradeButton), c.forSale) << "skill " << c.skill;
        EXPECT_TRUE(Shown(m.skillSelectionFrames[c.skill]));
    }
    m.LoadCurrentSkill(11);
    EXPECT_EQ(TextOf(ChildTextOf(m.SkillsUpgradeButton)), "UPGRADE");
    EXPECT_EQ(TextOf(m.PriceSkills), "Price: " + std::to_string(content["skills.json"]["SkillParameters"][11]["priceInfo"].get<int>()));
    m.BuySkill();
    EXPECT_EQ(LastRequest(), (Bytes{28, 11}));

    // A refresh while the screen is up resets the selection.
    SendBalances();
    EXPECT_FALSE(Shown(m.SkillsUpgradeButton));
    EXPECT_FALSE(Shown(m.skillSelectionFrames[11]));
}

TEST_F(SpendingScreens, PointsSpentBeyondTheLevelsShowNoneAndAMissingRowIsLocked) {
    account.level = 2;
    account.skillStealth = 18;  // all five stealth tiers, more points than levels gained
    auto& rows = content["skills.json"]["SkillParameters"];
    rows.erase(rows.begin() + 5, rows.end());  // only the stealth rows
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowSkillsMenu();
    EXPECT_EQ(TextOf(m.textAvailableUpgrade), "SKILL POINTS: 0");
    for (int tier = 1; tier < 5; ++tier) EXPECT_EQ(m.imageGraySkills[tier]->color, Color::white);
    account.skillStealth = 0;
    account.level = 20;
    SendBalances();
    m.LoadCurrentSkill(5);  // tactics tier 0: affordable, but the table has no row for it
    EXPECT_FALSE(Shown(m.SkillsUpgradeButton));
    EXPECT_EQ(TextOf(m.NameSkills), "");
    m.LoadCurrentSkill(0);
    EXPECT_TRUE(Shown(m.SkillsUpgradeButton));
}

// The league table's rows unlock the ranges the search spends stamina on; one the table lacks is
// locked too, not read past its end.
TEST_F(SpendingScreens, ARangeTheLeagueTableHasNoRowForIsLockedAndSearchesNothing) {
    account.level = 60;
    auto& rows = content["levelKofBonus.json"]["LevelType"];
    rows.erase(rows.begin() + 4, rows.end());  // bronze and silver close range only
    OpenMenu();
    GUIMenuControl& m = menu();
    m.ShowSelectMode();
    m.NextPrevInLevelSelect(true);  // silver
    EXPECT_FALSE(Shown(m.PanelUnlock1));
    EXPECT_TRUE(Shown(m.PanelUnlock2));
    EXPECT_TRUE(Shown(m.PanelUnlock3));
    const std::int64_t before = RequestsSent();
    m.StartSearchGame(1);
    EXPECT_EQ(RequestsSent(), before);
    EXPECT_FALSE(Shown(m.LoadingScreen));
    m.StartSearchGame(0);
    EXPECT_EQ(LastRequest(), (Bytes{9, 3}));
}

TEST_F(SpendingScreens, TheExchangeOpensOverASubScreenAndClosesBackToIt) {
    OpenMenu();
    GUIMenuControl& m = menu();
    const auto& offer = content["priceCrystalUSD.json"]["PriceCrystalUSD"][2];
    EXPECT_EQ(TextOf(m.textPriceUSD[2]), std::to_string(offer["Number"].get<int>()));
    EXPECT_EQ(TextOf(m.textCountCrystalUSD[2]), "$ " + std::to_string(offer["USD"].get<int>()));

    m.ShowGunStore(2);
    m.ShowMarket();
    EXPECT_TRUE(Shown(m.Market));
    EXPECT_FALSE(Shown(m.GunStore));
    EXPECT_EQ(m.LastWindowId(), 4);
    m.BuyUSD(2);
    EXPECT_EQ(LastRequest(), (Bytes{35, 2}));
    m.ShowMarket();
    EXPECT_FALSE(Shown(m.Market));
    EXPECT_TRUE(Shown(m.GunStore));
    EXPECT_EQ(TextOf(m.TypeGunRange), "LONG RANGE GUNS");
}

// A purchase is sent whatever the balances say (the master decides); one they do not cover also
// says so for two seconds, in the currency it is priced in.
TEST_F(SpendingScreens, APurchaseTheBalancesDoNotCoverSaysSoForAMoment) {
    content["camo_3.json"]["price"] = 0;
    content["camo_3.json"]["priceCrystal"] = 40;
    account.usd = 799;  // camouflage 1 costs 800 $
    account.crystals = 40;
    OpenMenu();
    GUIMenuControl& m = menu();
    const auto noticeShown = [&m] { return Shown(&m.ShortNotice->gameObject()); };
    EXPECT_FALSE(noticeShown());

    m.ShowCamoStore();  // on the equipped camouflage 0
    m.NextPrevCamoInStore(true);
    m.BuyCamo();
    EXPECT_EQ(LastRequest(), (Bytes{24, 1}));
    EXPECT_TRUE(noticeShown());
    EXPECT_EQ(TextOf(m.ShortNotice), "Not enough dollars");
    StepSeconds(1.5f);
    EXPECT_TRUE(noticeShown());
    StepSeconds(0.6f);
    EXPECT_FALSE(noticeShown());

    m.NextPrevCamoInStore(true);
    m.NextPrevCamoInStore(true);
    m.BuyCamo();  // 40 crystals held: covered
    EXPECT_EQ(LastRequest(), (Bytes{24, 3}));
    EXPECT_FALSE(noticeShown());

    const int offerPrice = content["priceCrystalUSD.json"]["PriceCrystalUSD"][5]["Number"];
    ASSERT_GT(offerPrice, 40);
    m.ShowMarket();
    m.BuyUSD(5);
    EXPECT_EQ(LastRequest(), (Bytes{35, 5}));
    EXPECT_EQ(TextOf(m.ShortNotice), "Not enough crystals");
    EXPECT_TRUE(noticeShown());
}

}  // namespace
}  // namespace longshot::test
