#pragma once
// Matchmaking: a search for game type G queues the account; a room of five per game type is
// formed as soon as five humans wait, or when the first of them has waited `botWaitSeconds`,
// with bots in the free slots. Each room goes to the game server, and every human of it is
// reported through the match-found callback with what the master puts into its frame (code 9).
//
// Thread-safe: Enqueue and Cancel may be called from any thread (the master's). The callback is
// called on the game server's strand, never under a lock of ours.
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include <asio/ip/udp.hpp>

#include "ClientLibrary/WireCatalogue.h"

namespace longshot::server {

inline constexpr int kRoomSize = 5;
inline constexpr int kGameTypeCount = 9;

// How a soldier looks and sounds to the others, and how long it waits to respawn.
struct PlayerAppearance {
    std::uint8_t camo = 0;              // camouflage number
    std::uint8_t gun = 0;               // gun number 0..6 of the battle's gun type
    std::uint8_t flareLevel = 100;      // scope glint, percent
    std::uint8_t fireSoundLevel = 100;  // shot volume, percent
    std::uint8_t respawnTime = 10;      // seconds
};

// The battle's reward figures: the game type's row of "levelKofBonus.json" (the master copies
// it in). The defaults stand for a player queued without a bundle (tests of the game side).
struct BattleReward {
    float kofXP = 1.0f;          // multiplies the whole experience
    float staticBonusXP = 10.0f;  // experience for having played
    float killBonusXP = 15.0f;    // experience per kill
    int dollarsForKill = 50;
};

struct QueuedPlayer {
    std::int64_t accountId = 0;
    std::string displayName;                   // at most 16 ASCII bytes reach the wire
    std::array<std::uint8_t, 2> portPrefix{};  // from the auth answer; leads every game datagram
    int gameType = 0;                          // 0..8; anything else is refused by Enqueue
    PlayerAppearance appearance;
    // What the account may spend inside the battle (armour in dollars, respawns in crystals).
    int dollars = 0;
    int crystals = 0;
    BattleReward reward;
    // The client's own endpoint as the master saw it. The client talks to the game server from
    // the same socket, so when it is set only datagrams from it are taken under this prefix;
    // when it is not, the first endpoint that uses the prefix keeps it for the battle.
    std::optional<asio::ip::udp::endpoint> endpoint;
};

struct MatchFound {
    std::int64_t accountId = 0;                          // the human this frame is for
    std::array<std::uint8_t, 4> gameServerAddress{};     // IPv4, most significant part first
    std::uint8_t slot = 0;                               // this human's slot, 0..4
    std::array<std::string, kRoomSize> names;            // slot 0 first
    std::uint16_t windAngle = 0;                         // degrees, 0..359
    std::array<PlayerAppearance, kRoomSize> appearance;  // per slot

    // The frame's data after the message id: frame-buffer bytes 6..118.
    static constexpr std::size_t kPayloadSize =
        wire::match_found::kMessage.minLength - wire::LengthThrough(wire::kMessageId);
    std::array<std::uint8_t, kPayloadSize> Payload() const;
};

// A formed room as the game server takes it: a slot without a player is a bot.
struct RoomPlan {
    int gameType = 0;
    std::uint16_t windAngle = 0;
    std::array<std::optional<QueuedPlayer>, kRoomSize> humans;
    std::array<std::string, kRoomSize> names;  // bots get names too
    std::array<PlayerAppearance, kRoomSize> appearance;
};

// Plain logic behind one mutex: the game server calls Poll from its tick, which forms the rooms
// that are due and calls the two callbacks from there (never under the mutex).
class Matchmaker {
public:
    using MatchFoundCallback = std::function<void(const MatchFound&)>;
    // Receives each formed room (the game server); called before its humans are reported.
    using RoomCallback = std::function<void(const RoomPlan&)>;
    // Receives each account that has left its battle (the game server releases its slot).
    using ReleaseCallback = std::function<void(std::int64_t accountId)>;

    Matchmaker(std::chrono::milliseconds botWait, std::array<std::uint8_t, 4> gameServerAddress,
               RoomCallback onRoom, std::uint32_t seed = 0x5eed);
    ~Matchmaker();
    Matchmaker(const Matchmaker&) = delete;
    Matchmaker& operator=(const Matchmaker&) = delete;

    // Queues the account for its game type; an account already queued is moved to the new one
    // (and waits from now). False, and nothing queued, for a game type outside 0..8.
    bool Enqueue(const QueuedPlayer& player);
    // Takes the account out of the queue; an account not queued changes nothing.
    void Cancel(std::int64_t accountId);
    // The account has left whatever battle it was in: the next Poll hands it to the release
    // callback before it forms any room, so a room that this account joins after the call is
    // never the one released.
    void Release(std::int64_t accountId);
    // Set once, before the first Enqueue.
    void SetMatchFoundCallback(MatchFoundCallback callback);
    // Set once, before the first Poll.
    void SetReleaseCallback(ReleaseCallback callback);

    // Hands over the releases asked for, then forms every room that is due at `now`: five humans
    // of one game type, or fewer whose first has waited the bot wait. Returns the number of
    // rooms formed.
    int Poll(std::chrono::steady_clock::time_point now);

    // How many accounts wait for `gameType` (tests, status).
    int Waiting(int gameType) const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace longshot::server
