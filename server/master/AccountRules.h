#pragma once
// The master's rules: what each request of a player does to the account. Every function leaves
// the account untouched unless it returns Outcome::Applied.
#include <cstdint>

#include "common/BattleResult.h"
#include "master/Account.h"
#include "master/ContentRules.h"
#include "menu/content/StorePrices.h"

namespace longshot::server {

enum class Outcome {
    Applied,
    CannotAfford,  // allowed, but the price is more than the account holds
    NotAllowed,    // not for sale to this account now, or a request that makes no sense
};
const char* OutcomeText(Outcome outcome);

// Gun store.
Outcome BuyWeapon(Account& a, const ContentRules& rules, int type, int gun);
Outcome EquipWeapon(Account& a, int type, int gun);
// `level` is the line's current level (0..2), the one the store shows; a stale request whose
// level no longer matches is refused, so a repeat never buys two levels.
Outcome BuyUpgrade(Account& a, const ContentRules& rules, int type, int gun, int line, int level);
Outcome RepairWeapon(Account& a, const ContentRules& rules, int type, int gun);
// The repair price the store shows (content library).
using longshot::RepairPrice;

// Camouflage store, skills, exchange.
Outcome RentCamo(Account& a, const ContentRules& rules, int camo);
Outcome EquipCamo(Account& a, int camo);
Outcome BuySkill(Account& a, int skill);
Outcome ExchangeCrystals(Account& a, const ContentRules& rules, int offer);
// Points spent in a line -> its level 0..5, as the skills screen counts them.
using longshot::SkillLevel;

// Stamina: `type` 0 buys a full bar for crystals, 1 grants points for a finished video.
Outcome StaminaAction(Account& a, int type, std::int64_t now);
// Brings the stored stamina up to `now` (one point per kStaminaPointSeconds).
void SettleStamina(Account& a, std::int64_t now);
// Seconds until the next point; 0 with a full bar. Call after SettleStamina.
std::uint16_t TimeToAddStamina(const Account& a, std::int64_t now);

// Search: may this account enter game type `gameType` now (stamina left, level high enough)?
Outcome MaySearch(const Account& a, const ContentRules& rules, int gameType);
// The room is formed: one battle's stamina, and one battle off the worn camouflage's rental.
void StartBattle(Account& a, std::int64_t now);

// The daily reward of server day `day`, at most once a day: consecutive days run through the
// cycle 1..4 and start again; a missed day starts it again at day 1. True when granted.
bool GrantDailyReward(Account& a, std::int64_t day);

// Experience and its level-ups with their bonuses; experience stays below the last threshold.
void AddExperience(Account& a, const ContentRules& rules, std::uint32_t experience);
int LevelIndexFor(const ContentRules& rules, std::uint32_t xp);
// A finished battle: its figures into the record, the money and experience credited, what was
// spent inside it taken, and the shots' wear on the battle's gun.
void CreditBattle(Account& a, const ContentRules& rules, const BattleResult& result);

// What the account brings to a battle: the stealth level's glint and shot volume.
std::uint8_t StealthPercent(const Account& a);

}  // namespace longshot::server
