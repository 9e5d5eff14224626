/*
 * Applies the game's rules to one account: purchases, equipment, stamina, searches, battle results
 * and daily rewards. The request functions check everything first and change the account only once
 * nothing can refuse, so an outcome other than Applied leaves balances and possessions as they
 * were. Time and content rules are passed in, and nothing here stores the account. Around a
 * battle, MaySearch decides, StartBattle takes the stamina and the camouflage use, and
 * CreditBattle books the result.
 */
#include "master/AccountRules.h"

#include <algorithm>
#include <bit>

#include "master/GameConstants.h"
#include "menu/content/GameType.h"

namespace longshot::server {

namespace {

// Has to pass before Owns or GunIndex is used, since those index the account's arrays without a
// check of their own.
bool ValidGun(int type, int gun) {
    return type >= 0 && type < 3 && gun >= 0 && gun < 7;
}
// A mask of 5 (binary 101) means that guns 0 and 2 are owned.
bool Owns(const Account& a, int type, int gun) {
    return (a.gunsOwned[type] >> gun) & 1;
}
// Credits saturate at the 24-bit field the record carries.
void Credit(std::uint32_t& balance, std::int64_t amount) {
    // The amount may be negative. The sum is made in 64 bits, so a debit larger than the balance
    // stops at 0 instead of wrapping: 100 with -250 gives 0.
    balance = static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(std::int64_t{balance} + amount, 0, kMax24));
}
std::uint8_t Byte(int v) {
    return static_cast<std::uint8_t>(std::clamp(v, 0, 255));
}
int LineLevel(std::uint16_t mask, int line) {
    return std::popcount(static_cast<unsigned>((mask >> (3 * line)) & 7u));
}

}  // namespace

const char* OutcomeText(Outcome outcome) {
    switch (outcome) {
        case Outcome::Applied:
            return "applied";
        case Outcome::CannotAfford:
            return "cannot afford";
        case Outcome::NotAllowed:
            return "not allowed";
    }
    // Reached only by a value outside the enum; leaving out a default label lets compilers warn
    // when a new outcome is not handled.
    return "?";
}

Outcome BuyWeapon(Account& a, const ContentRules& rules, int type, int gun) {
    if (!ValidGun(type, gun) || Owns(a, type, gun)) return Outcome::NotAllowed;
    const JsonWeapon* record = rules.Weapon(type, gun);
    if (!record) return Outcome::NotAllowed;
    const JsonWeapon& w = *record;
    // The stored level is an index, one below the level shown, hence the + 1. A negative price has
    // to be refused before the cast below, which would turn it into a huge unsigned number.
    if (a.level + 1 < w.unlockLevel || w.price < 0) return Outcome::NotAllowed;
    if (a.usd < static_cast<std::uint32_t>(w.price)) return Outcome::CannotAfford;
    a.usd -= static_cast<std::uint32_t>(w.price);
    a.gunsOwned[type] |= static_cast<std::uint8_t>(1u << gun);
    // The slot is reset so that a new gun starts unworn and without upgrades, whatever the slot
    // held before.
    a.gunWear[GunIndex(type, gun)] = 0;
    a.gunUpgrades[GunIndex(type, gun)] = 0;
    return Outcome::Applied;
}

// The gun is stored as its number plus one, so gun 2 becomes 3. A stored 0 means no gun, which
// MaySearch turns into -1 and refuses.
Outcome EquipWeapon(Account& a, int type, int gun) {
    if (!ValidGun(type, gun) || !Owns(a, type, gun)) return Outcome::NotAllowed;
    a.equippedGun[type] = static_cast<std::uint8_t>(gun + 1);
    return Outcome::Applied;
}

// The level counts from 0 and names the step being bought, so it must equal the steps the line
// already has. A repeated request for the same step is therefore refused rather than charged
// twice.
Outcome BuyUpgrade(Account& a, const ContentRules& rules, int type, int gun, int line, int level) {
    if (!ValidGun(type, gun) || line < 0 || line > 4 || level < 0 || level > 2)
        return Outcome::NotAllowed;
    const int i = GunIndex(type, gun);
    // A worn gun has to be repaired before it can be upgraded.
    if (!Owns(a, type, gun) || a.gunWear[i] != 0) return Outcome::NotAllowed;
    if (LineLevel(a.gunUpgrades[i], line) != level) return Outcome::NotAllowed;
    const JsonWeapon* record = rules.Weapon(type, gun);
    if (!record) return Outcome::NotAllowed;
    const JsonWeapon& w = *record;
    // The price entries count from 1, and the first one's flNone rules out the whole line for this
    // gun.
    if (UpgradeEntry(w, line, 1).flNone) return Outcome::NotAllowed;
    const std::int32_t price = UpgradeEntry(w, line, level + 1).priceUpdate;
    if (price < 0) return Outcome::NotAllowed;
    // Levels 1 and 2 are bought with dollars, level 3 with crystals, as the store shows them.
    std::uint32_t& purse = UpgradePaidInCrystals(level) ? a.crystals : a.usd;
    if (purse < static_cast<std::uint32_t>(price)) return Outcome::CannotAfford;
    purse -= static_cast<std::uint32_t>(price);
    for (int bit = 3 * line; bit < 3 * line + 3; ++bit) {
        if (!((a.gunUpgrades[i] >> bit) & 1)) {
            a.gunUpgrades[i] = static_cast<std::uint16_t>(a.gunUpgrades[i] | (1u << bit));
            break;
        }
    }
    return Outcome::Applied;
}

// An unworn gun is refused, so a repeated request costs nothing. A repair removes all wear at
// once; there is no partial repair.
Outcome RepairWeapon(Account& a, const ContentRules& rules, int type, int gun) {
    if (!ValidGun(type, gun) || !Owns(a, type, gun)) return Outcome::NotAllowed;
    const int i = GunIndex(type, gun);
    if (a.gunWear[i] == 0) return Outcome::NotAllowed;
    const JsonWeapon* record = rules.Weapon(type, gun);
    if (!record) return Outcome::NotAllowed;
    const JsonWeapon& w = *record;
    const std::int32_t price = RepairPrice(a.gunWear[i], w.maximumWear, w.price);
    if (price < 0) return Outcome::NotAllowed;
    if (a.usd < static_cast<std::uint32_t>(price)) return Outcome::CannotAfford;
    a.usd -= static_cast<std::uint32_t>(price);
    a.gunWear[i] = 0;
    return Outcome::Applied;
}

Outcome RentCamo(Account& a, const ContentRules& rules, int camo) {
    // Camouflage 0 is free and never rented.
    const JsonCamo* record = camo < 1 ? nullptr : rules.Camo(camo);
    if (!record) return Outcome::NotAllowed;
    // Rentals add up in one byte. One that would pass 255 is refused before payment, so the player
    // never pays for battles the count cannot hold.
    if (a.camoOwned[camo] + kCamoRentalBattles > 255) return Outcome::NotAllowed;
    // The currency the store shows: dollars whenever `price` is not 0.
    const CamoPrice price = PriceOfCamo(*record);
    if (price.amount <= 0) return Outcome::NotAllowed;  // no price (or a negative one): not for sale
    std::uint32_t& purse = price.crystals ? a.crystals : a.usd;
    if (purse < static_cast<std::uint32_t>(price.amount)) return Outcome::CannotAfford;
    purse -= static_cast<std::uint32_t>(price.amount);
    a.camoOwned[camo] = static_cast<std::uint8_t>(a.camoOwned[camo] + kCamoRentalBattles);
    return Outcome::Applied;
}

// Camouflage 0 can be equipped without a rental; the others need at least one battle left.
Outcome EquipCamo(Account& a, int camo) {
    if (camo < 0 || camo >= kCamoSlots) return Outcome::NotAllowed;
    if (camo != 0 && a.camoOwned[camo] == 0) return Outcome::NotAllowed;
    a.equippedCamo = static_cast<std::uint8_t>(camo);
    return Outcome::Applied;
}

// The 15 skills are three lines of five tiers: skill 7 is 7 / 5 = 1, tactics, and tier 7 % 5 = 2.
// The order of the array is therefore part of the numbering requests use.
Outcome BuySkill(Account& a, int skill) {
    if (skill < 0 || skill >= 15) return Outcome::NotAllowed;
    std::uint8_t* lines[3] = {&a.skillStealth, &a.skillTactics, &a.skillMechanics};
    std::uint8_t& points = *lines[skill / 5];
    const int tier = skill % 5;
    // Tiers are bought in order: only the line's next tier is for sale.
    if (tier != SkillLevel(points)) return Outcome::NotAllowed;
    // Each level index gives one point, shared by the three lines. At level 6 with 1, 2 and 0
    // points spent, 3 are left.
    const int available = a.level - a.skillStealth - a.skillTactics - a.skillMechanics;
    if (available < SkillTierCost(tier)) return Outcome::CannotAfford;
    points = static_cast<std::uint8_t>(points + SkillTierCost(tier));
    return Outcome::Applied;
}

Outcome ExchangeCrystals(Account& a, const ContentRules& rules, int offer) {
    const auto& offers = rules.Exchange().PriceCrystalUSD;
    if (offer < 0 || offer >= static_cast<int>(offers.size())) return Outcome::NotAllowed;
    const CrystalUSD& o = offers[offer];
    if (o.Number <= 0 || o.USD <= 0) return Outcome::NotAllowed;
    // An exchange that would pass the cap is refused rather than cut off as Credit would do,
    // because the crystals would be spent for dollars that never arrive.
    if (std::uint64_t{a.usd} + static_cast<std::uint64_t>(o.USD) > kMax24)
        return Outcome::NotAllowed;
    if (a.crystals < static_cast<std::uint32_t>(o.Number)) return Outcome::CannotAfford;
    a.crystals -= static_cast<std::uint32_t>(o.Number);
    a.usd += static_cast<std::uint32_t>(o.USD);
    return Outcome::Applied;
}

// Adds the points due since staminaSince and moves that time forward to match, so a second call
// with the same time adds nothing. At full stamina, or when the clock reads earlier than the
// stored time, counting restarts from now.
void SettleStamina(Account& a, std::int64_t now) {
    if (a.stamina >= kStaminaMax || now < a.staminaSince) {
        a.staminaSince = now;
        return;
    }
    const std::int64_t points = (now - a.staminaSince) / kStaminaPointSeconds;
    if (a.stamina + points >= kStaminaMax) {
        a.stamina = kStaminaMax;
        a.staminaSince = now;
    } else {
        a.stamina = static_cast<std::uint8_t>(a.stamina + points);
        // Only whole points are taken off the elapsed time, so progress towards the next one is
        // kept: after two and a half intervals, two points are added and half an interval still
        // counts.
        a.staminaSince += points * kStaminaPointSeconds;
    }
}

// Returns 0 only for full stamina. It does not settle first, so a point that is already overdue
// shows as 1 second.
std::uint16_t TimeToAddStamina(const Account& a, std::int64_t now) {
    if (a.stamina >= kStaminaMax) return 0;
    const std::int64_t left = kStaminaPointSeconds - (now - a.staminaSince);
    return static_cast<std::uint16_t>(std::clamp<std::int64_t>(left, 1, kStaminaPointSeconds));
}

Outcome StaminaAction(Account& a, int type, std::int64_t now) {
    // Settling first counts the points already due, so a player whose stamina has refilled by now
    // is refused instead of charged.
    SettleStamina(a, now);
    if ((type != 0 && type != 1) || a.stamina >= kStaminaMax) return Outcome::NotAllowed;
    if (type == 0) {
        constexpr auto price = static_cast<std::uint32_t>(kStaminaCrystalPrice);
        if (a.crystals < price) return Outcome::CannotAfford;
        a.crystals -= price;
        a.stamina = kStaminaMax;
    } else {
        a.stamina =
            static_cast<std::uint8_t>(std::min<int>(kStaminaMax, a.stamina + kStaminaVideoPoints));
    }
    // The clock restarts only when the action filled the stamina; a smaller top-up keeps the
    // progress towards the next point.
    if (a.stamina >= kStaminaMax) a.staminaSince = now;
    return Outcome::Applied;
}

// CannotAfford here means no stamina. The stored value is judged as it stands, so points due since
// the last SettleStamina do not count.
Outcome MaySearch(const Account& a, const ContentRules& rules, int gameType) {
    const auto& leagues = rules.Leagues().LevelType;
    const std::optional<GameType> type = GameType::Of(gameType);
    if (!type || gameType >= static_cast<int>(leagues.size())) return Outcome::NotAllowed;
    if (a.level + 1 < leagues[gameType].unlockLevel) return Outcome::NotAllowed;
    const int range = type->range();
    const int gun = a.equippedGun[range] - 1;
    if (!ValidGun(range, gun) || !Owns(a, range, gun)) return Outcome::NotAllowed;
    if (a.stamina == 0) return Outcome::CannotAfford;
    return Outcome::Applied;
}

void StartBattle(Account& a, std::int64_t now) {
    SettleStamina(a, now);
    // Taking the smaller of the two keeps the byte from wrapping. MaySearch asks only for some
    // stamina, so a player may have less than a battle costs and then drops to 0.
    a.stamina = static_cast<std::uint8_t>(a.stamina - std::min(a.stamina, kStaminaPerBattle));
    const int camo = a.equippedCamo;
    if (camo != 0 && camo < kCamoSlots && a.camoOwned[camo] > 0) {
        // This may clear equippedCamo as the last rented battle begins, so a caller that needs the
        // camouflage for this battle must read it before StartBattle.
        if (--a.camoOwned[camo] == 0) a.equippedCamo = 0;  // the rental is used up
    }
}

// The day must be later than the last rewarded one, so a second call that day, or a clock set
// back, grants nothing. Consecutive days run through the cycle: after streak 2 comes 3, after 4
// comes 4 % 4 + 1 = 1, and a missed day also starts again at 1.
bool GrantDailyReward(Account& a, std::int64_t day) {
    if (day <= a.rewardDay) return false;
    const int cycleDay = (a.rewardDay == day - 1) ? (a.rewardStreak % 4) + 1 : 1;
    Credit(a.usd, kDailyRewardDollars[cycleDay - 1]);
    Credit(a.crystals, kDailyRewardCrystals[cycleDay - 1]);
    a.typeReward = static_cast<std::uint8_t>(cycleDay);
    a.rewardDay = day;
    a.rewardStreak = static_cast<std::uint8_t>(cycleDay);
    return true;
}

int LevelIndexFor(const ContentRules& rules, std::uint32_t xp) {
    return LevelsPassed(rules.Levels(), xp);
}

// Experience stops one below the last threshold: with a last threshold of 1000, a player holds at
// most 999.
void AddExperience(Account& a, const ContentRules& rules, std::uint32_t experience) {
    std::uint64_t xp = std::uint64_t{a.xp} + experience;
    // The menus need a next threshold above any experience a player holds.
    if (!rules.Levels().LevelXP.empty() && rules.Levels().LevelXP.back().XP > 0)
        xp = std::min<std::uint64_t>(
            xp, static_cast<std::uint64_t>(rules.Levels().LevelXP.back().XP) - 1);
    a.xp = static_cast<std::uint32_t>(std::min<std::uint64_t>(xp, kMax24));
    const int reached = std::min(LevelIndexFor(rules, a.xp), 255);
    // Each level passed pays its own reward, so going from index 3 to 5 pays for 4 and 5. The
    // level is only ever raised, even if the rules would now place the experience lower.
    for (int n = a.level + 1; n <= reached; ++n) {
        Credit(a.usd, LevelUpDollars(n));
        Credit(a.crystals, LevelUpCrystals(n));
    }
    if (reached > a.level) a.level = static_cast<std::uint8_t>(reached);
}

void CreditBattle(Account& a, const ContentRules& rules, const BattleResult& r) {
    a.battleXP = static_cast<std::uint16_t>(std::clamp(r.experience, 0, 0xFFFF));
    a.battleMoney = static_cast<std::uint16_t>(std::clamp(r.money, 0, 0xFFFF));
    a.battleKills = Byte(r.kills);
    a.battleShots = Byte(r.shots);
    a.battleHeadShots = Byte(r.headShots);
    a.battleAccuracy = static_cast<std::uint8_t>(std::clamp(r.accuracy, 0, 100));
    a.battleAwards = r.AwardBits();
    // Earnings are credited before costs because Credit stops at 0. With 10 dollars, 50 earned and
    // 40 for armour, the player ends with 20; the other order would leave 50.
    Credit(a.usd, a.battleMoney);
    Credit(a.usd, -std::int64_t{std::max(r.armourDollars, 0)});
    Credit(a.crystals, -std::int64_t{std::max(r.respawnCrystals, 0)});
    AddExperience(a, rules, a.battleXP);
    // Every shot wears the gun the battle was fought with.
    // A result of no game type wears no gun.
    const int range = RangeOr(r.gameType, -1);
    const int gun = range < 0 ? -1 : a.equippedGun[range] - 1;
    if (range >= 0 && ValidGun(range, gun) && Owns(a, range, gun)) {
        std::uint8_t& wear = a.gunWear[GunIndex(range, gun)];
        // Wear stops at 255, and a negative shot count adds none.
        wear = Byte(wear + std::max(r.shots, 0));
    }
}

// The table has one entry for each skill level from 0 to 5, and each tier takes off 15: level 2
// gives 70.
std::uint8_t StealthPercent(const Account& a) {
    static constexpr std::uint8_t kPercent[6] = {100, 85, 70, 55, 40, 25};
    return kPercent[SkillLevel(a.skillStealth)];
}

}  // namespace longshot::server
