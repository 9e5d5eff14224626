/*
 * Holds one queue of waiting players per game type and turns them into rooms of five. Enqueue,
 * Cancel and Release only record what is asked, under one mutex; the work happens in Poll. Poll
 * takes the releases and the due rooms while it holds the mutex, then lets go and runs the
 * callbacks: first the releases, then for each room the room callback, followed by one MatchFound
 * per human in it. Because the callbacks run unlocked, they may call back into the matchmaker
 * without a deadlock.
 */
#include "game/Matchmaker.h"

#include <algorithm>
#include <deque>
#include <mutex>
#include <random>
#include <vector>

namespace longshot::server {

namespace {

// Names a player sees for the bots of a room; a bot keeps its name for the whole battle.
constexpr const char* kBotNames[] = {"Hawkeye", "Viper", "Ghost",  "Falcon", "Raven",  "Wolf",
                                     "Cobra",   "Lynx",  "Shadow", "Hunter", "Bishop", "Kestrel"};

struct QueueEntry {
    QueuedPlayer player;
    std::chrono::steady_clock::time_point since;
};

}  // namespace

std::array<std::uint8_t, MatchFound::kPayloadSize> MatchFound::Payload() const {
    namespace layout = wire::match_found;
    std::array<std::uint8_t, kPayloadSize> out{};
    // The array begins just after the message id while the layout speaks in frame positions, so
    // the writer is told which position its first byte has.
    wire::Writer w(out, wire::kAfterIdAt);
    w.Bytes(layout::gameServerAddress, gameServerAddress);
    w.U(layout::slot, slot);
    w.U(layout::windAngle, windAngle);
    for (std::size_t k = 0; k < static_cast<std::size_t>(kRoomSize); ++k) {
        // Cut to the field; a character outside ASCII is sent as "?".
        w.Ascii(layout::userName[k], names[k]);
        w.U(layout::camo[k], appearance[k].camo);
        w.U(layout::guns[k], appearance[k].gun);
        w.U(layout::respawnTime[k], appearance[k].respawnTime);
        w.U(layout::levelFlare[k], appearance[k].flareLevel);
        w.U(layout::levelFireAudio[k], appearance[k].fireSoundLevel);
    }
    return out;
}

struct Matchmaker::State {
    std::chrono::milliseconds botWait;
    std::array<std::uint8_t, 4> address;
    RoomCallback onRoom;
    MatchFoundCallback onMatch;
    ReleaseCallback onRelease;
    std::vector<std::int64_t> releases;  // accounts that left their battle, since the last Poll
    mutable std::mutex mutex;  // guards queues and rng
    // Indexed by game type. Each queue is in order of arrival, and an account is in at most one of
    // them.
    std::array<std::deque<QueueEntry>, kGameTypeCount> queues;
    std::mt19937 rng;
};

Matchmaker::Matchmaker(std::chrono::milliseconds botWait,
                       std::array<std::uint8_t, 4> gameServerAddress, RoomCallback onRoom,
                       std::uint32_t seed)
    : state_(std::make_unique<State>()) {
    state_->botWait = botWait;
    state_->address = gameServerAddress;
    state_->onRoom = std::move(onRoom);
    state_->rng.seed(seed);
}

Matchmaker::~Matchmaker() = default;

void Matchmaker::SetMatchFoundCallback(MatchFoundCallback callback) {
    std::lock_guard lock(state_->mutex);
    state_->onMatch = std::move(callback);
}

bool Matchmaker::Enqueue(const QueuedPlayer& player) {
    // Checked before anything is erased: a refused game type leaves an earlier search of the same
    // account in place.
    if (player.gameType < 0 || player.gameType >= kGameTypeCount) return false;
    std::lock_guard lock(state_->mutex);
    // All queues are searched, not just the new one, since the account may be waiting for another
    // game type.
    for (auto& queue : state_->queues)
        std::erase_if(queue,
                      [&](const QueueEntry& w) { return w.player.accountId == player.accountId; });
    // The clock is read under the lock, so the front of a queue is the entry that has waited
    // longest, which Poll relies on.
    state_->queues[player.gameType].push_back({player, std::chrono::steady_clock::now()});
    return true;
}

void Matchmaker::SetReleaseCallback(ReleaseCallback callback) {
    std::lock_guard lock(state_->mutex);
    state_->onRelease = std::move(callback);
}

void Matchmaker::Release(std::int64_t accountId) {
    std::lock_guard lock(state_->mutex);
    state_->releases.push_back(accountId);
}

void Matchmaker::Cancel(std::int64_t accountId) {
    std::lock_guard lock(state_->mutex);
    for (auto& queue : state_->queues)
        std::erase_if(queue, [&](const QueueEntry& w) { return w.player.accountId == accountId; });
}

int Matchmaker::Waiting(int gameType) const {
    if (gameType < 0 || gameType >= kGameTypeCount) return 0;
    std::lock_guard lock(state_->mutex);
    return static_cast<int>(state_->queues[gameType].size());
}

int Matchmaker::Poll(std::chrono::steady_clock::time_point now) {
    std::vector<RoomPlan> rooms;
    MatchFoundCallback onMatch;
    ReleaseCallback onRelease;
    std::vector<std::int64_t> releases;
    {
        std::lock_guard lock(state_->mutex);
        // Copied under the mutex so that they can be called after it is released.
        onMatch = state_->onMatch;
        onRelease = state_->onRelease;
        // Taken with the queues: a release asked for before an Enqueue is handed over no later
        // than the room that Enqueue leads to.
        releases.swap(state_->releases);
        for (int type = 0; type < kGameTypeCount; ++type) {
            auto& queue = state_->queues[type];
            // Only the front's wait matters. With seven waiting, the first pass takes five; the
            // two left form a room only if the new front has itself waited botWait, and then three
            // bots join them. An entry queued after the caller read `now` gives a negative wait,
            // which counts as not due.
            while (!queue.empty() &&
                   (queue.size() >= kRoomSize || now - queue.front().since >= state_->botWait)) {
                RoomPlan room;
                room.gameType = type;
                room.windAngle = static_cast<std::uint16_t>(state_->rng() % 360);
                // Shuffled anew for each room and indexed by slot, so no two bots of a room share
                // a name. With two humans, slots 2 to 4 take the third to fifth shuffled names.
                std::vector<const char*> botNames(std::begin(kBotNames), std::end(kBotNames));
                std::shuffle(botNames.begin(), botNames.end(), state_->rng);
                for (int slot = 0; slot < kRoomSize; ++slot) {
                    if (!queue.empty()) {
                        room.humans[slot] = queue.front().player;
                        queue.pop_front();
                        room.names[slot] = room.humans[slot]->displayName.substr(0, 16);
                        room.appearance[slot] = room.humans[slot]->appearance;
                    } else {
                        room.names[slot] = botNames[slot];
                        // Camouflage 0..7 and gun 0..6 are drawn; the other figures keep their
                        // defaults.
                        PlayerAppearance bot;
                        bot.camo = static_cast<std::uint8_t>(state_->rng() % 8);
                        bot.gun = static_cast<std::uint8_t>(state_->rng() % 7);
                        room.appearance[slot] = bot;
                    }
                }
                rooms.push_back(std::move(room));
            }
        }
    }
    if (onRelease)
        for (const std::int64_t accountId : releases) onRelease(accountId);
    for (const RoomPlan& room : rooms) {
        // The room goes out before its humans are told, so the game server has it by the time a
        // client learns where to connect.
        if (state_->onRoom) state_->onRoom(room);
        if (!onMatch) continue;
        for (int slot = 0; slot < kRoomSize; ++slot) {
            // Bots get no frame, but their names and looks are in the one sent to each human.
            if (!room.humans[slot]) continue;
            MatchFound found;
            found.accountId = room.humans[slot]->accountId;
            found.gameServerAddress = state_->address;
            found.slot = static_cast<std::uint8_t>(slot);
            found.names = room.names;
            found.windAngle = room.windAngle;
            found.appearance = room.appearance;
            onMatch(found);
        }
    }
    return static_cast<int>(rooms.size());
}

}  // namespace longshot::server
