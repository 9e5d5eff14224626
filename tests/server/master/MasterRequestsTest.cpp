// Every master request's effect on the balances, as one table: what the account can afford,
// what it cannot afford and what it may not do. One server on 127.0.0.40; each row a fresh
// account, set up in the real database, then one request over UDP from the real Client.
#include <functional>

#include <gtest/gtest.h>

#include "ServerFixture.h"
#include "TestPlayer.h"
#include "bundle/BundleInfo.h"
#include "master/AccountRules.h"
#include "master/ContentRules.h"
#include "support/RepairPriceCases.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

using server::Account;

// One case of the table. The expected result is not written out: the test copies the account as it
// stood after setup, applies change to the copy and compares that with what the server sends, so a
// field the row does not mention must stay as it was.
struct Row {
    const char* name;
    std::function<void(Account&)> setup;  // the account before the request
    std::function<void(Client&)> request;
    std::function<void(Account&)> change;  // what the request must do; nothing = unchanged
};

TEST(MasterRequests, EachRequestChangesTheBalancesByTheRules) {
    const server::LoadedRules loaded = server::LoadContentRules(kBuiltBundlePath);
    ASSERT_EQ(loaded.error, "");
    const server::ContentRules& rules = *loaded.rules;
    const JsonWeapon& gun0 = *rules.Weapon(0, 0);
    const JsonWeapon& gun1 = *rules.Weapon(0, 1);
    const JsonWeapon& gun3 = *rules.Weapon(0, 3);
    ASSERT_GE(gun3.unlockLevel, 2) << "a gun locked at level 1 is needed";
    ASSERT_TRUE(gun0.UPDATE.LEVEL1.MAGAZINE.flNone)
        << "1_0.json is expected to offer no magazine line";
    const int stock1 = gun0.UPDATE.LEVEL1.STOCK.priceUpdate;
    const int stock3 = gun0.UPDATE.LEVEL3.STOCK.priceUpdate;
    const auto& offer0 = rules.Exchange().PriceCrystalUSD.at(0);
    const int camo1 = rules.Camo(1)->price, camo4 = rules.Camo(4)->priceCrystal;
    ASSERT_GT(camo1, 0);
    ASSERT_EQ(rules.Camo(4)->price, 0) << "camouflage 4 is expected to cost crystals";
    // The first worked repair price: a wear of 30 on this gun.
    const RepairPriceCase& worn = kRepairPriceCases[0];
    ASSERT_EQ(gun0.price, worn.price) << "1_0.json is expected to cost " << worn.price;
    ASSERT_EQ(gun0.maximumWear, worn.maximumWear);
    const int repair30 = worn.expected;
    ASSERT_GT(rules.Leagues().LevelType.at(8).unlockLevel, 1) << "league 8 is expected to be locked";

    const auto none = [](Account&) {};
    const std::vector<Row> rows = {
        // Gun store.
        {"buy gun",
         [&](Account& a) {
             a.usd = gun1.price;
             a.level = gun1.unlockLevel - 1;
         },
         [](Client& c) { c.SendCMDBuyWeapon(0, 1); },
         [](Account& a) {
             a.usd = 0;
             a.gunsOwned[0] |= 2;
         }},
        {"buy gun short of money",
         [&](Account& a) {
             a.usd = gun1.price - 1;
             a.level = gun1.unlockLevel - 1;
         },
         [](Client& c) { c.SendCMDBuyWeapon(0, 1); }, none},
        {"buy gun above level",
         [&](Account& a) {
             a.usd = gun3.price;
             a.level = gun3.unlockLevel - 2;
         },
         [](Client& c) { c.SendCMDBuyWeapon(0, 3); }, none},
        {"buy gun owned", [&](Account& a) { a.usd = gun0.price; },
         [](Client& c) { c.SendCMDBuyWeapon(0, 0); }, none},
        {"buy gun out of range", [](Account& a) { a.usd = 100000; },
         [](Client& c) { c.SendCMDBuyWeapon(3, 0); }, none},
        {"equip owned gun", [](Account& a) { a.gunsOwned[1] |= 4; },
         [](Client& c) { c.SendCMDEquipWeapon(1, 2); }, [](Account& a) { a.equippedGun[1] = 3; }},
        {"equip gun not owned", none, [](Client& c) { c.SendCMDEquipWeapon(1, 2); }, none},
        // Upgrades: one level at a time, levels 1 and 2 in dollars, 3 in crystals.
        {"upgrade to level 1", [&](Account& a) { a.usd = stock1; },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 0, 0); },
         [](Account& a) {
             a.usd = 0;
             a.gunUpgrades[0] = 0x1;
         }},
        {"upgrade short of money", [&](Account& a) { a.usd = stock1 - 1; },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 0, 0); }, none},
        {"upgrade to level 3 in crystals",
         [&](Account& a) {
             a.usd = 0;
             a.crystals = stock3;
             a.gunUpgrades[0] = 0x3;
         },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 0, 2); },
         [](Account& a) {
             a.crystals = 0;
             a.gunUpgrades[0] = 0x7;
         }},
        {"upgrade to level 3 short of crystals",
         [&](Account& a) {
             a.usd = 1000000;
             a.crystals = stock3 - 1;
             a.gunUpgrades[0] = 0x3;
         },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 0, 2); }, none},
        {"upgrade past level 3",
         [](Account& a) {
             a.usd = 1000000;
             a.crystals = 1000;
             a.gunUpgrades[0] = 0x7;
         },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 0, 3); }, none},
        {"upgrade skipping a level", [](Account& a) { a.usd = 1000000; },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 0, 1); }, none},
        {"upgrade a worn gun",
         [](Account& a) {
             a.usd = 1000000;
             a.gunWear[0] = 5;
         },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 0, 0); }, none},
        {"upgrade a line not offered", [](Account& a) { a.usd = 1000000; },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 0, 2, 0); }, none},
        {"upgrade a gun not owned", [](Account& a) { a.usd = 1000000; },
         [](Client& c) { c.SendCMDBuyUppgradeWeapon(0, 1, 0, 0); }, none},
        // Repair.
        {"repair",
         [&](Account& a) {
             a.usd = repair30;
             a.gunWear[0] = static_cast<std::uint8_t>(worn.wear);
         },
         [](Client& c) { c.SendCMDRepairWeapon(0, 0); },
         [](Account& a) {
             a.usd = 0;
             a.gunWear[0] = 0;
         }},
        {"repair short of money",
         [&](Account& a) {
             a.usd = repair30 - 1;
             a.gunWear[0] = static_cast<std::uint8_t>(worn.wear);
         },
         [](Client& c) { c.SendCMDRepairWeapon(0, 0); }, none},
        {"repair an unworn gun", [](Account& a) { a.usd = 100000; },
         [](Client& c) { c.SendCMDRepairWeapon(0, 0); }, none},
        // Camouflage rentals, skills, exchange.
        {"rent camouflage for dollars", [&](Account& a) { a.usd = camo1; },
         [](Client& c) { c.SendCMDBuyCamo(1); },
         [](Account& a) {
             a.usd = 0;
             a.camoOwned[1] = 10;
         }},
        {"rent camouflage for crystals",
         [&](Account& a) {
             a.crystals = camo4;
             a.camoOwned[4] = 2;
         },
         [](Client& c) { c.SendCMDBuyCamo(4); },
         [](Account& a) {
             a.crystals = 0;
             a.camoOwned[4] = 12;
         }},
        {"rent camouflage short of money", [&](Account& a) { a.usd = camo1 - 1; },
         [](Client& c) { c.SendCMDBuyCamo(1); }, none},
        {"rent the default camouflage", [](Account& a) { a.usd = 100000; },
         [](Client& c) { c.SendCMDBuyCamo(0); }, none},
        {"equip rented camouflage", [](Account& a) { a.camoOwned[3] = 1; },
         [](Client& c) { c.SendCMDEquipCamo(3); }, [](Account& a) { a.equippedCamo = 3; }},
        {"equip camouflage not rented", none, [](Client& c) { c.SendCMDEquipCamo(3); }, none},
        {"buy skill", [](Account& a) { a.level = 3; }, [](Client& c) { c.SendCMDBuySkill(5); },
         [](Account& a) { a.skillTactics = 1; }},
        {"buy skill tier 3 after tiers 0..2",
         [](Account& a) {
             a.level = 11;
             a.skillMechanics = 6;
         },
         [](Client& c) { c.SendCMDBuySkill(13); }, [](Account& a) { a.skillMechanics = 11; }},
        {"buy skill without points",
         [](Account& a) {
             a.level = 7;
             a.skillStealth = 6;
         },
         [](Client& c) { c.SendCMDBuySkill(3); }, none},
        {"buy skill out of order", [](Account& a) { a.level = 10; },
         [](Client& c) { c.SendCMDBuySkill(1); }, none},
        {"exchange crystals",
         [&](Account& a) {
             a.usd = 0;
             a.crystals = offer0.Number;
         },
         [](Client& c) { c.SendCMDRequestBuyUSD(0); },
         [&](Account& a) {
             a.usd = offer0.USD;
             a.crystals = 0;
         }},
        {"exchange short of crystals", [&](Account& a) { a.crystals = offer0.Number - 1; },
         [](Client& c) { c.SendCMDRequestBuyUSD(0); }, none},
        {"exchange an offer that does not exist", [](Account& a) { a.crystals = 10000; },
         [](Client& c) { c.SendCMDRequestBuyUSD(6); }, none},
        // Stamina.
        {"buy stamina",
         [](Account& a) {
             a.stamina = 50;
             a.crystals = 10;
         },
         [](Client& c) { c.SendCMDStaminaAction(0); },
         [](Account& a) {
             a.stamina = 100;
             a.crystals = 0;
         }},
        {"buy stamina short of crystals",
         [](Account& a) {
             a.stamina = 50;
             a.crystals = 9;
         },
         [](Client& c) { c.SendCMDStaminaAction(0); }, none},
        {"buy stamina when full", [](Account& a) { a.crystals = 100; },
         [](Client& c) { c.SendCMDStaminaAction(0); }, none},
        {"stamina for a finished video", [](Account& a) { a.stamina = 50; },
         [](Client& c) { c.SendCMDStaminaAction(1); }, [](Account& a) { a.stamina = 80; }},
        {"unknown stamina action", [](Account& a) { a.stamina = 50; },
         [](Client& c) { c.SendCMDStaminaAction(2); }, none},
        {"ask for balances", none, [](Client& c) { c.SendCMDGetBalances(); }, none},
        // The search: refused, it queues nothing and answers with the balances.
        {"search a league above the level", none, [](Client& c) { c.SearchGame(8); }, none},
        {"search without stamina", [](Account& a) { a.stamina = 0; },
         [](Client& c) { c.SearchGame(0); }, none},
    };

    TempDir dir;
    auto server = StartServer(TestOptions(TestAddress("127.0.0.40"), dir));
    ASSERT_TRUE(server->running());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.name);
        const std::string name = "row" + std::to_string(i);
        TestPlayer player(TestAddress("127.0.0.40"));
        auto auth = player.Authenticate("code-of-" + name, name);
        ASSERT_TRUE(auth && auth->status == 2);
        const std::int64_t id = AccountIdOf(*server, name);
        auto before = server->accounts().Modify(id, [&](Account& a) {
            a.usd = a.crystals = 0;
            a.typeReward = 0;
            row.setup(a);
            return true;
        });
        ASSERT_TRUE(before);
        auto got = player.Request(row.request);
        ASSERT_TRUE(got) << "no balances after the request";
        Account want = *before;
        row.change(want);
        const auto wantRecord = WithoutCountdown(server::EncodeBalances(want, 0));
        EXPECT_EQ(WithoutCountdown(*got), wantRecord)
            << RecordDiff(WithoutCountdown(*got), wantRecord);
    }
}

}  // namespace
}  // namespace longshot::test
