#pragma once
// Everything the game server does between its socket and its battles: the rooms the matchmaker
// formed, which port prefix belongs to which slot of which battle, the datagrams of the players
// and the tick of every battle. No socket of its own (the game server and the fuzzer feed it).
//
// Single-threaded: the game server's strand makes every call.
#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/Battle.h"
#include "game/GameCounters.h"

namespace longshot::server {

class GameRooms {
public:
    GameRooms(BattleLevels levels, std::chrono::seconds battleLength, SendDatagram send,
              BattleResultSink& results, std::uint32_t seed = 1, BattleTuning tuning = {});

    // A room the matchmaker formed: its battle starts now; its humans' prefixes route to it, and
    // an older battle that held one of them releases that slot (Battle::Release) at once: the
    // player has left it, and its snapshots would reach him in the new battle, since nothing in
    // them tells one battle of this server from another.
    void AddRoom(const RoomPlan& room, SteadyTime now);
    // The account has left whatever battle it was in (the master saw it authenticate again or
    // search): every battle holding it releases its slot.
    void ReleaseAccount(std::int64_t accountId);
    // One datagram from `from`: two prefix bytes, then WAKE frames.
    void OnDatagram(std::span<const std::uint8_t> datagram, const asio::ip::udp::endpoint& from,
                    SteadyTime now);
    // Every battle's tick; finished battles are dropped with their routes.
    void Tick(SteadyTime now);
    // The bots' hit chance in every battle, running or to come; below 0: the league's odds.
    void SetBotHitPercent(int percent);

    GameCounters counters() const;
    // Reliable frames of this account's players handled, in every battle so far (new ids only).
    std::uint64_t RequestsAccepted(std::int64_t accountId) const;
    const std::vector<std::unique_ptr<Battle>>& battles() const { return battles_; }

private:
    struct Route {
        Battle* battle;
        int slot;
    };
    static std::uint16_t Key(std::array<std::uint8_t, 2> prefix) {
        return static_cast<std::uint16_t>((prefix[0] << 8) | prefix[1]);
    }

    BattleLevels levels_;
    std::chrono::seconds battleLength_;
    SendDatagram send_;
    BattleResultSink& results_;
    std::uint32_t seed_;
    BattleTuning tuning_;
    std::vector<std::unique_ptr<Battle>> battles_;
    std::unordered_map<std::uint16_t, Route> routes_;
    GameCounters counters_;
    BattleStats finishedStats_;  // of battles already dropped
    std::unordered_map<std::int64_t, std::uint64_t> finishedRequests_;  // by account, likewise

    void Release(Battle& battle, int slot);
};

}  // namespace longshot::server
