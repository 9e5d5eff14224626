#pragma once
// What one finished battle credits to one account. The game server fills it when a battle ends
// and hands it to the master's account store, which adds it to the account and sends the next
// balances record with the battle's figures.
#include <cstdint>

namespace longshot::server {

struct BattleResult {
    std::int64_t accountId = 0;
    int gameType = 0;    // 3 x league + range, 0..8
    int experience = 0;  // experience won, awards included (fits the 16-bit battleXP)
    int money = 0;       // dollars won, awards included (fits the 16-bit battleMoney)
    int kills = 0;
    int shots = 0;  // Fire and FireMiss requests
    int headShots = 0;
    int accuracy = 0;         // hits on soldiers per 100 shots, 0..100
    bool firstBlood = false;  // made the battle's first kill
    bool leader = false;      // the highest score of the room at the end
    bool magnate = false;     // earned the most dollars of the room
    // Spent inside the battle, to be taken from the balances (never more than the account had
    // when it searched, which the game server was told in QueuedPlayer).
    int armourDollars = 0;    // body armour 100, helmet 50
    int respawnCrystals = 0;  // bought respawns: 1, 2, 4, ... within one battle

    // The balances record's byte 107: bit 0 first blood, bit 1 leader, bit 2 magnate.
    std::uint8_t AwardBits() const {
        return static_cast<std::uint8_t>((firstBlood ? 1 : 0) | (leader ? 2 : 0) |
                                         (magnate ? 4 : 0));
    }
};

// Implemented by the master's account store. Called on the game server's strand, once per human
// of a finished battle, so an implementation must be safe to call from another thread than the
// master's own.
class BattleResultSink {
public:
    virtual ~BattleResultSink() = default;
    virtual void ApplyBattleResult(const BattleResult& result) = 0;
};

}  // namespace longshot::server
