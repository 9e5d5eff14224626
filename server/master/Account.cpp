#include "master/Account.h"

#include <algorithm>

#include "master/GameConstants.h"

namespace longshot::server {

namespace {

void Put24(BalancesRecord& r, int at, std::uint32_t v) {
    v = std::min(v, kMax24);
    r[at] = static_cast<std::uint8_t>(v >> 16);
    r[at + 1] = static_cast<std::uint8_t>(v >> 8);
    r[at + 2] = static_cast<std::uint8_t>(v);
}
void Put16(BalancesRecord& r, int at, std::uint16_t v) {
    r[at] = static_cast<std::uint8_t>(v >> 8);
    r[at + 1] = static_cast<std::uint8_t>(v);
}
std::uint32_t Get24(const BalancesRecord& r, int at) {
    return (std::uint32_t{r[at]} << 16) | (std::uint32_t{r[at + 1]} << 8) | r[at + 2];
}
std::uint16_t Get16(const BalancesRecord& r, int at) {
    return static_cast<std::uint16_t>((r[at] << 8) | r[at + 1]);
}

}  // namespace

Account NewAccount(std::string codeHash, std::string name, std::int64_t now) {
    Account a;
    a.codeHash = std::move(codeHash);
    a.name = std::move(name);
    a.usd = kStartDollars;
    a.crystals = kStartCrystals;
    for (int t = 0; t < 3; ++t) {
        a.gunsOwned[t] = 1;  // gun 0 of every range
        a.equippedGun[t] = 1;
    }
    a.stamina = kStaminaMax;
    a.staminaSince = now;
    return a;
}

BalancesRecord EncodeBalances(const Account& a, std::uint16_t timeToAddStamina) {
    BalancesRecord r{};
    Put24(r, 0, a.usd);
    Put24(r, 3, a.crystals);
    Put24(r, 6, a.xp);
    r[9] = a.level;
    for (int t = 0; t < 3; ++t) r[10 + t] = a.equippedGun[t];
    r[13] = a.equippedCamo;
    for (int c = 0; c < kCamoSlots; ++c) r[14 + c] = a.camoOwned[c];
    for (int t = 0; t < 3; ++t) r[24 + t] = a.gunsOwned[t];
    for (int i = 0; i < 21; ++i) r[27 + i] = a.gunWear[i];
    for (int i = 0; i < 21; ++i) Put16(r, 48 + 2 * i, a.gunUpgrades[i]);
    r[90] = a.stamina;
    Put16(r, 91, timeToAddStamina);
    r[93] = a.skillTactics;
    r[94] = a.skillMechanics;
    r[95] = a.skillStealth;
    Put16(r, 99, a.battleXP);
    Put16(r, 101, a.battleMoney);
    r[103] = a.battleKills;
    r[104] = a.battleShots;
    r[105] = a.battleHeadShots;
    r[106] = a.battleAccuracy;
    r[107] = a.battleAwards;
    r[108] = a.typeReward;
    return r;
}

void DecodeBalances(const BalancesRecord& r, Account& a) {
    a.usd = Get24(r, 0);
    a.crystals = Get24(r, 3);
    a.xp = Get24(r, 6);
    a.level = r[9];
    for (int t = 0; t < 3; ++t) a.equippedGun[t] = r[10 + t];
    a.equippedCamo = r[13];
    for (int c = 0; c < kCamoSlots; ++c) a.camoOwned[c] = r[14 + c];
    for (int t = 0; t < 3; ++t) a.gunsOwned[t] = r[24 + t];
    for (int i = 0; i < 21; ++i) a.gunWear[i] = r[27 + i];
    for (int i = 0; i < 21; ++i) a.gunUpgrades[i] = Get16(r, 48 + 2 * i);
    a.stamina = r[90];
    a.skillTactics = r[93];
    a.skillMechanics = r[94];
    a.skillStealth = r[95];
    a.battleXP = Get16(r, 99);
    a.battleMoney = Get16(r, 101);
    a.battleKills = r[103];
    a.battleShots = r[104];
    a.battleHeadShots = r[105];
    a.battleAccuracy = r[106];
    a.battleAwards = r[107];
    a.typeReward = r[108];
}

}  // namespace longshot::server
