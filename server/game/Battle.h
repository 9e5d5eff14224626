#pragma once
// One room's battle: five slots (humans and bots) at the firing positions of the level, their
// health, score and aim; the frames each human sends, the bots' shots, deaths and respawns, the
// snapshot each human gets every tick, and the results when the clock runs out.
//
// Single-threaded: the game server's strand makes every call.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <random>
#include <span>
#include <vector>

#include <asio/ip/udp.hpp>

#include "ClientLibrary/WAKERx.h"
#include "common/BattleResult.h"
#include "common/BattleTuning.h"
#include "common/ReliablePeer.h"
#include "game/BattleLevels.h"
#include "game/Matchmaker.h"
#include "menu/content/GameConstants.h"

namespace longshot::server {

using SteadyTime = std::chrono::steady_clock::time_point;

// Fixed rules of a battle.
namespace battle_rules {
inline constexpr int kBaseHp = 100;
inline constexpr int kBodyArmourHp = 10;
inline constexpr int kHelmetHp = 5;
inline constexpr int kBodyArmourDollars = kBodyArmorPrice;
inline constexpr int kHelmetDollars = kHelmetPrice;
inline constexpr int kKillScore = 100;
// The seconds the client's clock counts down from: the battle length both sides know.
inline constexpr int kTimeGame = Settings::timeGame;
inline constexpr std::uint8_t kNoSlot = 255;  // "nobody" in a snapshot's revenge byte
inline constexpr auto kTick = std::chrono::milliseconds(100);
// After the end the final snapshot keeps going out this long, so every client sees it.
inline constexpr auto kLinger = std::chrono::seconds(5);
// A battle whose humans have all been silent this long is over: they have left.
inline constexpr auto kAbandoned = std::chrono::seconds(20);
}  // namespace battle_rules

// Where a battle's datagrams go; the game server's socket in service, a recorder in tests.
using SendDatagram =
    std::function<void(const asio::ip::udp::endpoint&, std::span<const std::uint8_t>)>;

struct BattleStats {
    std::uint64_t snapshotsSent = 0;
    std::uint64_t relaysSent = 0;
    std::uint64_t botShotsSent = 0;
    std::uint64_t repeatsIgnored = 0;
    // Players' shots as the battle settled them: a hit struck a soldier in play; a miss is a
    // reported miss or a hit report that named no soldier in play.
    std::uint64_t hitsSettled = 0;
    std::uint64_t missesSettled = 0;
};

class Battle {
public:
    // x, y, z of a shot's point or direction, as 16-bit words on the wire.
    using ShotWords = std::array<std::uint16_t, 3>;

    Battle(const RoomPlan& room, const LevelSpots& level, std::chrono::seconds length,
           SteadyTime now, std::uint32_t seed, BattleTuning tuning = {});

    // From now on; below 0 restores the league's odds.
    void SetBotHitPercent(int percent) { tuning_.botHitPercent = percent; }

    // Whether datagrams under this slot's prefix may come from `from`; the first accepted
    // endpoint of a slot without a known one becomes its endpoint.
    bool AcceptSource(int slot, const asio::ip::udp::endpoint& from);
    // Every good frame of one datagram of the human in `slot`. False ends the datagram (a frame
    // too short for its code).
    bool OnFrame(int slot, const WakeFrameBuffer& frame, SteadyTime now);
    // After the last frame of a datagram: acknowledgements and ping answers leave at once.
    void FlushImmediate(int slot, const SendDatagram& send);
    // The human in `slot` has left for good (his prefix now leads another battle's datagrams, or
    // the master has seen him back in the menu): what he earned and spent so far is handed to
    // `results` now unless the battle has already been credited, and from then on the slot gets
    // nothing, is credited and charged nothing and takes no datagram. A bot or a slot already
    // released changes nothing. False when nothing changed.
    bool Release(int slot, BattleResultSink& results);

    // Runs the clock, the respawns and the bots, and sends each human its tick datagram when the
    // battle's 100 ms schedule is due. Results are handed to `results` once, at the end.
    void Tick(SteadyTime now, const SendDatagram& send, BattleResultSink& results);

    bool Ended() const { return ended_; }
    // Ended and lingered: the game server drops the battle.
    bool Finished(SteadyTime now) const {
        return ended_ && now >= endedAt_ + battle_rules::kLinger;
    }

    const BattleStats& stats() const { return stats_; }
    int gameType() const { return gameType_; }
    std::optional<std::array<std::uint8_t, 2>> PrefixOf(int slot) const;

    // The snapshot frame (code 3) as every human gets it now.
    std::vector<std::uint8_t> SnapshotFrame(SteadyTime now) const;
    // The results as they would be credited now, released slots left out (tests).
    std::vector<BattleResult> Results() const;

    struct Slot {
        std::optional<QueuedPlayer> human;  // none: a bot
        std::optional<asio::ip::udp::endpoint> endpoint;
        // A datagram of this player has arrived: only then does it get frames (before that its
        // client may still be talking to the master from the same endpoint).
        bool heard = false;
        bool released = false;  // the player has left for good (Release)
        ReliablePeer peer;
        std::vector<std::uint8_t> immediate;  // acknowledgements and ping answers of this datagram
        SteadyTime lastHeard{};
        bool ready = false;  // a human has reported the level loaded (code 18)
        bool inPlay = false;
        int position = -1;  // firing position while in play, else the last one
        int hp = 0;
        SteadyTime respawnAt{};  // while dead (or a bot not yet placed)
        int score = 0;
        int kills = 0;
        int deaths = 0;
        std::uint8_t revenge = battle_rules::kNoSlot;  // slot of the last killer
        std::uint16_t angleHorizontal = 0, angleVertical = 0;
        std::uint8_t binocular = 1;
        bool bodyArmour = false, helmet = false;
        int respawnsBought = 0;
        int dollarsSpent = 0, crystalsSpent = 0;
        int shots = 0, hits = 0, headShots = 0;
        int damageDealt = 0;
        int clientEvents = 0;  // reloads, misfires and jams reported
        // Reliable frames of this player handled: new ids only, every copy is acknowledged.
        std::uint64_t requestsAccepted = 0;
        SteadyTime nextBotShot{};
    };
    const Slot& slot(int index) const { return slots_[index]; }

private:
    // Whether frames go to this slot: a human heard from and not released.
    static bool Receives(const Slot& s) { return s.human && s.heard && !s.released; }
    bool OnReliable(int slot, const WakeFrameBuffer& frame, SteadyTime now);
    void Spawn(int slot, SteadyTime now);
    int FreePosition(int except);
    // Where a relocation from `from` goes; -1 when no position is free.
    int RelocationTarget(int from);
    // A player's shot settled: counted, and logged when the tuning asks for it. `target` is the
    // position a hit report named, -1 for a reported miss.
    void CountShot(int shooter, bool hit, int target, int area, int amount);
    int SlotAtPosition(int position) const;
    void Damage(int shooter, int target, int amount, SteadyTime now);
    // The shooter's impact point and camera angles go out as its request carried them.
    void Relay(int shooter, std::uint8_t targetPosition, bool hit, const ShotWords& point,
               const ShotWords& direction);
    void BotsAct(SteadyTime now);
    int League() const;  // 0 bronze, 1 silver, 2 master
    // How long a bot waits for its next shot, drawn for the league.
    std::chrono::milliseconds BotWait();
    void End(SteadyTime now, BattleResultSink& results);
    int MaxHp(const Slot& s) const;
    std::uint8_t ClockByte(SteadyTime now) const;
    int NearestPosition(float x, float y, float z, int except) const;

    int gameType_;
    const LevelSpots& level_;
    std::chrono::seconds length_;
    SteadyTime startedAt_;
    SteadyTime nextTick_;
    SteadyTime endedAt_{};
    bool ended_ = false;
    int firstBloodSlot_ = -1;
    std::array<Slot, kRoomSize> slots_;
    std::mt19937 rng_;
    BattleTuning tuning_;
    BattleStats stats_;
};

}  // namespace longshot::server
