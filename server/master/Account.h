#pragma once
// One player's account as the master keeps it: identity, the balances record's contents field by
// field, and the bookkeeping of stamina and the daily reward. The balances record (122 bytes
// after the message id of master code 20) is made from it by EncodeBalances.
#include <array>
#include <cstdint>
#include <string>

namespace longshot::server {

inline constexpr int kBalancesSize =
    122;  // record bytes 0..121 travel; 122..127 are the client's zeros
inline constexpr int kCamoSlots = 10;  // camoOwned bytes 14..23
inline constexpr std::uint32_t kMax24 = 0xFFFFFF;
using BalancesRecord = std::array<std::uint8_t, kBalancesSize>;

struct Account {
    std::int64_t id = 0;
    std::string codeHash;  // SHA-256 hex of the auth code
    std::string name;      // display name as the client last sent it
    bool blocked = false;

    // The balances record, in its byte order.
    std::uint32_t usd = 0;                      // 24-bit
    std::uint32_t crystals = 0;                 // 24-bit
    std::uint32_t xp = 0;                       // 24-bit, total experience
    std::uint8_t level = 0;                     // level index (shown level - 1)
    std::array<std::uint8_t, 3> equippedGun{};  // per gun type, gun number + 1
    std::uint8_t equippedCamo = 0;
    std::array<std::uint8_t, kCamoSlots> camoOwned{};  // battles left on each rental
    std::array<std::uint8_t, 3> gunsOwned{};           // bit g: gun g of that type owned
    std::array<std::uint8_t, 21> gunWear{};            // 7 * type + gun
    std::array<std::uint16_t, 21> gunUpgrades{};       // 7 * type + gun; bits 3k..3k+2 for line k
    std::uint8_t stamina = 0;                          // 0..100
    std::uint8_t skillTactics = 0;                     // skill points spent per line
    std::uint8_t skillMechanics = 0;
    std::uint8_t skillStealth = 0;
    std::uint16_t battleXP = 0;  // the last battle's results
    std::uint16_t battleMoney = 0;
    std::uint8_t battleKills = 0;
    std::uint8_t battleShots = 0;
    std::uint8_t battleHeadShots = 0;
    std::uint8_t battleAccuracy = 0;
    std::uint8_t battleAwards = 0;  // bit 0 first blood, 1 leader, 2 magnate
    std::uint8_t typeReward = 0;    // daily reward day to show once, 1..4; 0 none

    // Kept beside the record.
    std::int64_t staminaSince = 0;  // server seconds from which the next stamina point is counted
    std::int64_t rewardDay = -1;    // server day of the last daily reward; -1 never
    std::uint8_t rewardStreak = 0;  // cycle day (1..4) of that reward
};

// What a new account starts with: a gun of each range, some money and full stamina.
Account NewAccount(std::string codeHash, std::string name, std::int64_t now);

// timeToAddStamina (bytes 91..92) is not kept: the caller works it out for the moment of sending.
BalancesRecord EncodeBalances(const Account& account, std::uint16_t timeToAddStamina);
// The record's fields back into `account`, the rest untouched: how the database's older form (the
// record in a blob) is read when it is moved into columns, and how tests read what was sent.
void DecodeBalances(const BalancesRecord& record, Account& account);

// Index of gun `gun` of type `type` in gunWear / gunUpgrades.
inline int GunIndex(int type, int gun) {
    return 7 * type + gun;
}

}  // namespace longshot::server
