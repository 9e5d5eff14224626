// The bot's menu decisions as tables: what it does in the gun store with the money it has, and
// which game type it fights in.
#include "app/bot/MenuChoices.h"

#include <gtest/gtest.h>

namespace longshot::bot {
namespace {

// Runs the parsing and choice functions over tables of plain values, with no engine or scene.
// ParseAmount turns widget text into an optional number, the form in which a GunView carries its
// price, and the choice functions weigh that against the dollars held and the Spend setting. An
// absent amount never leads to a purchase in these rows. The game type choice is separate and
// depends only on the unlocked set and an optional fixed type.
TEST(MenuChoices, AmountsAreTheDigitsTheWidgetShows) {
    const struct {
        const char* text;
        std::optional<int> amount;
    } cases[] = {
        {"$ 3500", 3500},  {"2500 $", 2500}, {"4", 4},          {"$ 0", 0},
        {"", std::nullopt}, {"$ ", std::nullopt}, {"LVL 12", 12},
        {"99999999999", std::nullopt},  // more than an int: not read as a smaller number
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // No digits gives nullopt, which stays distinct from a shown zero: "$ " has no amount,
        // while "$ 0" is 0.
        EXPECT_EQ(ParseAmount(c.text), c.amount);
    }
    EXPECT_EQ(ParseSpend("repairs"), Spend::Repairs);
    // The capitalised word is refused, although lower-case "repairs" is accepted.
    EXPECT_EQ(ParseSpend("All"), std::nullopt);
}

// A price equal to the money held is affordable: 150 dollars repair a gun at 150, and 149 do not.
// What follows then depends on Spend, since All moves on to the next gun while Repairs leaves the
// store as it is. For a Ready gun the price plays no part, so 0 dollars against 900 still looks at
// the next gun.
TEST(MenuChoices, TheEquippedGunIsRepairedWhenAffordableThenTheNextGunIsLookedAt) {
    const struct {
        const char* what;
        Spend spend;
        int dollars;
        GunView gun;
        EquippedGunMove move;
    } cases[] = {
        {"worn, enough", Spend::All, 500, {GunMode::Worn, 150}, EquippedGunMove::Repair},
        {"worn, exactly enough", Spend::Repairs, 150, {GunMode::Worn, 150},
         EquippedGunMove::Repair},
        {"worn, too little", Spend::All, 149, {GunMode::Worn, 150},
         EquippedGunMove::LookAtNextGun},
        {"worn, too little, repairs only", Spend::Repairs, 149, {GunMode::Worn, 150},
         EquippedGunMove::Leave},
        {"worn, no price shown", Spend::All, 5000, {GunMode::Worn, std::nullopt},
         EquippedGunMove::LookAtNextGun},
        {"worn, spending nothing", Spend::None, 5000, {GunMode::Worn, 150},
         EquippedGunMove::Leave},
        {"ready, repairs only", Spend::Repairs, 5000, {GunMode::Ready, 900},
         EquippedGunMove::Leave},
        {"ready", Spend::All, 0, {GunMode::Ready, 900}, EquippedGunMove::LookAtNextGun},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseEquippedGunMove(c.spend, c.dollars, c.gun), c.move);
    }
}

// Upgrade is the fallback whenever the gun can be neither bought nor equipped, even under Repairs;
// ShouldBuyUpgrade refuses that setting, so the fallback itself spends nothing. An owned gun is
// equipped with 0 dollars, worn or not, because its price is ignored.
TEST(MenuChoices, TheNextGunIsBoughtWhenAffordableEquippedWhenOwnedElseAnUpgrade) {
    const struct {
        const char* what;
        Spend spend;
        int dollars;
        GunView gun;
        NextGunMove move;
    } cases[] = {
        {"for sale, enough", Spend::All, 4500, {GunMode::ForSale, 2500}, NextGunMove::Buy},
        {"for sale, exactly enough", Spend::All, 2500, {GunMode::ForSale, 2500}, NextGunMove::Buy},
        {"for sale, too little", Spend::All, 2499, {GunMode::ForSale, 2500},
         NextGunMove::Upgrade},
        {"for sale, no price shown", Spend::All, 9000, {GunMode::ForSale, std::nullopt},
         NextGunMove::Upgrade},
        {"locked", Spend::All, 90000, {GunMode::Locked, 2500}, NextGunMove::Upgrade},
        {"owned, never equipped", Spend::All, 0, {GunMode::Ready, 2500}, NextGunMove::Equip},
        {"owned and worn", Spend::All, 0, {GunMode::Worn, 40}, NextGunMove::Equip},
        {"repairs only", Spend::Repairs, 90000, {GunMode::ForSale, 2500}, NextGunMove::Upgrade},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChooseNextGunMove(c.spend, c.dollars, c.gun), c.move);
    }
}

// A crystal price is refused before dollars matter: 100000 dollars do not buy an upgrade priced at
// 4 crystals.
TEST(MenuChoices, UpgradesAreBoughtInDollarsOnly) {
    const struct {
        const char* what;
        Spend spend;
        int dollars;
        std::optional<int> price;
        bool inCrystals;
        bool buy;
    } cases[] = {
        {"enough", Spend::All, 100, 100, false, true},
        {"too little", Spend::All, 99, 100, false, false},
        {"in crystals", Spend::All, 100000, 4, true, false},
        {"no price shown", Spend::All, 100000, std::nullopt, false, false},
        {"repairs only", Spend::Repairs, 100000, 100, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ShouldBuyUpgrade(c.spend, c.dollars, c.price, c.inCrystals), c.buy);
    }
}

// The empty braces start every type as locked, and each listed number is used directly as an
// index, so it must lie within Unlocked.
Unlocked Open(std::initializer_list<int> types) {
    Unlocked unlocked{};
    for (int type : types) unlocked[static_cast<std::size_t>(type)] = true;
    return unlocked;
}

// A fixed type of -1 means none is fixed, so fixedWasLocked stays false. Fixing 7 with only 0 and
// 1 open falls back to 1 and sets the flag; with nothing unlocked the answer is type 0.
TEST(MenuChoices, TheGameTypeIsTheHighestUnlockedOrTheFixedOneWhileItIsOpen) {
    const struct {
        const char* what;
        Unlocked unlocked;
        int fixed;
        int gameType;
        bool fixedWasLocked;
    } cases[] = {
        {"a new player", Open({0}), -1, 0, false},
        {"two ranges of bronze", Open({0, 1}), -1, 1, false},
        {"into silver", Open({0, 1, 2, 3}), -1, 3, false},
        {"a gap: the highest wins", Open({0, 1, 4}), -1, 4, false},
        {"everything", Open({0, 1, 2, 3, 4, 5, 6, 7, 8}), -1, 8, false},
        {"nothing read", Open({}), -1, 0, false},
        {"fixed and open", Open({0, 1, 2, 3}), 1, 1, false},
        {"fixed and locked", Open({0, 1}), 7, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const GameTypeChoice choice = ChooseGameType(c.unlocked, c.fixed);
        EXPECT_EQ(choice.gameType, c.gameType);
        EXPECT_EQ(choice.fixedWasLocked, c.fixedWasLocked);
    }
}

}  // namespace
}  // namespace longshot::bot
