/*
 * Creates accounts and converts them to and from the fixed-size balances record that travels to
 * the client. Encoding and decoding walk the same layout fields, so a field added to one side has
 * to be added to the other. The conversion covers only what the record carries: identity, the
 * stamina clock and the daily reward's bookkeeping stay in the Account alone.
 */
#include "master/Account.h"

#include <algorithm>

#include "ClientLibrary/WireCatalogue.h"
#include "master/GameConstants.h"

namespace longshot::server {

namespace layout = wire::balances;

// The id stays 0 and rewardDay stays -1, so the first daily reward starts at cycle day 1.
Account NewAccount(std::string codeHash, std::string name, std::int64_t now) {
    Account a;
    a.codeHash = std::move(codeHash);
    a.name = std::move(name);
    a.usd = kStartDollars;
    a.crystals = kStartCrystals;
    for (int t = 0; t < 3; ++t) {
        // Both values are 1 for different reasons: here it is a mask with bit 0 set, while
        // equippedGun holds the gun number plus one.
        a.gunsOwned[t] = 1;  // gun 0 of every range
        a.equippedGun[t] = 1;
    }
    a.stamina = kStaminaMax;
    a.staminaSince = now;
    return a;
}

// The record starts zeroed, so a byte that no field covers is sent as 0.
BalancesRecord EncodeBalances(const Account& a, std::uint16_t timeToAddStamina) {
    BalancesRecord r{};
    wire::Writer w(r);
    // Money and experience saturate at what 24 bits hold.
    w.U(layout::usd, std::min(a.usd, kMax24));
    w.U(layout::crystals, std::min(a.crystals, kMax24));
    w.U(layout::xp, std::min(a.xp, kMax24));
    w.U(layout::level, a.level);
    for (std::size_t t = 0; t < layout::equippedGun.count; ++t) {
        w.U(layout::equippedGun[t], a.equippedGun[t]);
        w.U(layout::gunsOwned[t], a.gunsOwned[t]);
    }
    w.U(layout::equippedCamo, a.equippedCamo);
    for (std::size_t c = 0; c < layout::camoOwned.count; ++c)
        w.U(layout::camoOwned[c], a.camoOwned[c]);
    // Wear and upgrades share one index, 7 * type + gun, so a single loop covers both: entry 9 is
    // gun 2 of type 1.
    for (std::size_t i = 0; i < layout::gunWear.count; ++i) {
        w.U(layout::gunWear[i], a.gunWear[i]);
        w.U(layout::gunUpgrades[i], a.gunUpgrades[i]);
    }
    w.U(layout::stamina, a.stamina);
    w.U(layout::timeToAddStamina, timeToAddStamina);
    w.U(layout::skillTactics, a.skillTactics);
    w.U(layout::skillMechanics, a.skillMechanics);
    w.U(layout::skillStealth, a.skillStealth);
    w.U(layout::battleXP, a.battleXP);
    w.U(layout::battleMoney, a.battleMoney);
    w.U(layout::battleKills, a.battleKills);
    w.U(layout::battleShots, a.battleShots);
    w.U(layout::battleHeadShots, a.battleHeadShots);
    w.U(layout::battleAccuracy, a.battleAccuracy);
    w.U(layout::battleAwards, a.battleAwards);
    w.U(layout::typeReward, a.typeReward);
    return r;
}

// The countdown to the next stamina point is not read back, and staminaSince keeps its old value,
// so a caller filling a fresh account has to set that itself. Balances above 24 bits do not
// survive the round trip: 20,000,000 dollars come back as 16,777,215.
void DecodeBalances(const BalancesRecord& r, Account& a) {
    const wire::Reader in(r);
    auto byte = [&](wire::Field f) { return static_cast<std::uint8_t>(in.U(f)); };
    // Upgrade masks need 16 bits: five lines of three bits take 15.
    auto word = [&](wire::Field f) { return static_cast<std::uint16_t>(in.U(f)); };
    a.usd = in.U(layout::usd);
    a.crystals = in.U(layout::crystals);
    a.xp = in.U(layout::xp);
    a.level = byte(layout::level);
    for (std::size_t t = 0; t < layout::equippedGun.count; ++t) {
        a.equippedGun[t] = byte(layout::equippedGun[t]);
        a.gunsOwned[t] = byte(layout::gunsOwned[t]);
    }
    a.equippedCamo = byte(layout::equippedCamo);
    for (std::size_t c = 0; c < layout::camoOwned.count; ++c)
        a.camoOwned[c] = byte(layout::camoOwned[c]);
    for (std::size_t i = 0; i < layout::gunWear.count; ++i) {
        a.gunWear[i] = byte(layout::gunWear[i]);
        a.gunUpgrades[i] = word(layout::gunUpgrades[i]);
    }
    a.stamina = byte(layout::stamina);
    a.skillTactics = byte(layout::skillTactics);
    a.skillMechanics = byte(layout::skillMechanics);
    a.skillStealth = byte(layout::skillStealth);
    a.battleXP = word(layout::battleXP);
    a.battleMoney = word(layout::battleMoney);
    a.battleKills = byte(layout::battleKills);
    a.battleShots = byte(layout::battleShots);
    a.battleHeadShots = byte(layout::battleHeadShots);
    a.battleAccuracy = byte(layout::battleAccuracy);
    a.battleAwards = byte(layout::battleAwards);
    a.typeReward = byte(layout::typeReward);
}

}  // namespace longshot::server
