// What the screens show as a price is what the master's rules take: for each kind of purchase the
// price on screen is read, the master's rule is applied to the account (with the rules read from
// the very bundle the menu opened), and the balances that come back are lower by that price.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "ProgressScene.h"
#include "master/AccountRules.h"
#include "master/ContentRules.h"
#include "menu/content/GameConstants.h"
#include "platform/prefs/PlayerPrefs.h"

namespace longshot::test {
namespace {

using server::Outcome;

// Walks one account through a run of purchases and holds the menu's texts against the server's
// rule functions. Prices and balances are parsed out of the text on screen, the rule then changes
// the fixture's account in place, and SendBalances carries the result back to the menu for a
// second reading. Price and balance must be read before Apply, since the screen may show something
// else afterwards. The account is filled before OpenMenu, and the purchase blocks share it, so
// their order matters. A second test compares the level-up bonuses in the same way.
class StorePricesAgree : public ProgressScene {
protected:
    // The number in a price text ("1500 $", "$ 250", "40", "SKILL POINTS: 3", ...).
    static int NumberIn(const std::string& text) {
        // Keeps the digits and drops everything else, so "$ 250" gives 250, but a text with two
        // numbers would run together: "3 of 10" would give 310. A minus sign is lost too. Text
        // without a digit gives -1, which no shown number can produce.
        std::string digits;
        for (char c : text)
            if (c >= '0' && c <= '9') digits.push_back(c);
        return digits.empty() ? -1 : std::stoi(digits);
    }
    int Dollars() { return NumberIn(TextOf(menu().USDBalance)); }
    int Crystals() { return NumberIn(TextOf(menu().CrystalBalance)); }

    std::shared_ptr<const server::ContentRules> Rules() {
        // ASSERT_EQ only compiles in a function returning void, so a load error is recorded with
        // EXPECT_EQ here and each caller must still check the pointer before using it.
        server::LoadedRules loaded = server::LoadContentRules(dir.path() / "weaponsettings.zip");
        EXPECT_EQ(loaded.error, "");
        return loaded.rules;
    }

    // Applies the master's rule and shows what it sends back.
    void Apply(const std::function<Outcome(server::Account&)>& rule) {
        // A refused rule ends Apply alone, not the test that called it. No balances are sent then,
        // so the caller's comparison normally fails as well.
        ASSERT_EQ(rule(account), Outcome::Applied);
        SendBalances();
    }
};

TEST_F(StorePricesAgree, EveryPriceShownIsWhatTheMasterTakes) {
    account.usd = 900000, account.crystals = 5000, account.level = 9;
    // Gun 1 is left out on purpose: the gun block buys it, and the dollar upgrade after that needs
    // it.
    account.gunsOwned[0] = 0b101;  // guns 0 and 2 of type 0
    account.gunUpgrades[server::GunIndex(0, 2)] = 0x0003;  // buttstock at level 2
    account.gunWear[server::GunIndex(0, 0)] = 37;
    account.stamina = 0;
    OpenMenu();
    // The shared pointer has to stay in scope for the whole test, because the reference below and
    // the lambdas use the object it owns.
    const std::shared_ptr<const server::ContentRules> loaded = Rules();
    ASSERT_TRUE(loaded);
    const server::ContentRules& rules = *loaded;
    GUIMenuControl& m = menu();

    {
        SCOPED_TRACE("repair");
        m.ShowGunStore(0);
        const int price = NumberIn(TextOf(m.PriceGun));
        const int before = Dollars();
        Apply([&](server::Account& a) { return server::RepairWeapon(a, rules, 0, 0); });
        EXPECT_EQ(Dollars(), before - price);
    }
    {
        SCOPED_TRACE("gun");
        m.NextPrevGunInStore(true);
        const int price = NumberIn(TextOf(m.PriceGun));
        const int before = Dollars();
        Apply([&](server::Account& a) { return server::BuyWeapon(a, rules, 0, 1); });
        EXPECT_EQ(Dollars(), before - price);
    }
    {
        SCOPED_TRACE("upgrade in dollars");
        m.SelectGunInStore(2);  // the trigger line of gun 1, at level 0
        const int price = NumberIn(TextOf(m.PriceGun));
        const int before = Dollars();
        Apply([&](server::Account& a) { return server::BuyUpgrade(a, rules, 0, 1, 1, 0); });
        EXPECT_EQ(Dollars(), before - price);
    }
    {
        SCOPED_TRACE("upgrade in crystals");
        m.NextPrevGunInStore(true);
        m.SelectGunInStore(1);  // the buttstock of gun 2, at level 2
        ASSERT_TRUE(Shown(m.GOCrystalPrice));
        const int price = NumberIn(TextOf(m.PriceGun));
        const int before = Crystals();
        Apply([&](server::Account& a) { return server::BuyUpgrade(a, rules, 0, 2, 0, 2); });
        EXPECT_EQ(Crystals(), before - price);
    }
    for (int camo : {1, 4}) {
        SCOPED_TRACE("camouflage " + std::to_string(camo));
        m.ShowCamoStore();
        // The steps start from the camouflage the store opens on, so that has to be number 0 on
        // both passes for the screen and RentCamo to mean the same one. The currency is taken from
        // the screen, which decides which balance must fall.
        for (int i = 0; i < camo; ++i) m.NextPrevCamoInStore(true);
        const bool crystals = Shown(m.CrystalInStoreCamo);
        const int price = NumberIn(TextOf(m.PriceCamo));
        const int before = crystals ? Crystals() : Dollars();
        Apply([&](server::Account& a) { return server::RentCamo(a, rules, camo); });
        EXPECT_EQ(crystals ? Crystals() : Dollars(), before - price);
        EXPECT_EQ(TextOf(m.QuantityCamo),
                  std::to_string(kCamoRentalBattles) + " Games left");
    }
    {
        SCOPED_TRACE("skill");
        m.ShowSkillsMenu();
        m.LoadCurrentSkill(5);
        ASSERT_TRUE(Shown(m.SkillsUpgradeButton));
        const int price = NumberIn(TextOf(m.PriceSkills));
        const int before = NumberIn(TextOf(m.textAvailableUpgrade));
        Apply([&](server::Account& a) { return server::BuySkill(a, 5); });
        EXPECT_EQ(NumberIn(TextOf(m.textAvailableUpgrade)), before - price);
    }
    {
        SCOPED_TRACE("exchange");
        // Despite its name, textPriceUSD holds the crystals to pay, and textCountCrystalUSD the
        // dollars received. An exchange moves both balances, so both are checked.
        const int crystalsPrice = NumberIn(TextOf(m.textPriceUSD[3]));
        const int dollars = NumberIn(TextOf(m.textCountCrystalUSD[3]));
        const int beforeCrystals = Crystals();
        const int beforeDollars = Dollars();
        Apply([&](server::Account& a) { return server::ExchangeCrystals(a, rules, 3); });
        EXPECT_EQ(Crystals(), beforeCrystals - crystalsPrice);
        EXPECT_EQ(Dollars(), beforeDollars + dollars);
    }
    {
        SCOPED_TRACE("stamina");
        m.ShowStaminaOrShowVideo();
        const int price = NumberIn(TextOf("TextButtonBuyStamina"));
        const int before = Crystals();
        Apply([&](server::Account& a) { return server::StaminaAction(a, 0, 0); });
        EXPECT_EQ(Crystals(), before - price);
    }
}

TEST_F(StorePricesAgree, TheLevelUpBonusShownIsWhatTheMasterCredits) {
    account.usd = 1000, account.crystals = 10;
    OpenMenu();
    const std::shared_ptr<const server::ContentRules> loaded = Rules();
    ASSERT_TRUE(loaded);
    const server::ContentRules& rules = *loaded;
    // AddExperience credits the account in place, so the dollars held before it survive only in
    // this copy.
    server::Account before = account;
    server::AddExperience(account, rules, 300);  // two levels: 100 and 264
    account.battleXP = 300;
    // Set before the balances go out, so that the flag is already there when the menu receives
    // them.
    PlayerPrefs::SetInt("flBattleResultsShow", 1);
    SendBalances();
    GUIMenuControl& m = menu();
    int shown = 0;
    // 300 points pass both thresholds, 100 and 264, so two screens are due. Each one is hidden
    // before the next is awaited, and the sum of their bonuses must equal the whole credit.
    for (int level = 0; level < 2; ++level) {
        StepSeconds(2.0f);
        ASSERT_TRUE(Shown(m.LevelUpScreen));
        shown += NumberIn(TextOf(m.newLevelUSD));
        m.HideLevelUpScreen();
    }
    EXPECT_EQ(static_cast<int>(account.usd - before.usd), shown);
}

}  // namespace
}  // namespace longshot::test
