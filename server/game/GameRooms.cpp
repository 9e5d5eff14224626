/*
 * Routes each player's datagrams to the battle slot that owns their two-byte prefix and drives all
 * battles from one tick. AddRoom builds a battle and points its humans' prefixes at it, OnDatagram
 * follows those routes, and Tick advances the battles and drops the finished ones. The routes hold
 * plain pointers into battles_, so a battle's routes have to go before the battle does. What a
 * dropped battle counted is folded into running totals, which the counter queries add to the
 * figures of the battles still held.
 */
#include "game/GameRooms.h"

#include "menu/content/GameType.h"
#include "platform/log/Log.h"

namespace longshot::server {

namespace {

void Add(BattleStats& total, const BattleStats& s) {
    total.snapshotsSent += s.snapshotsSent;
    total.relaysSent += s.relaysSent;
    total.botShotsSent += s.botShotsSent;
    total.repeatsIgnored += s.repeatsIgnored;
    total.hitsSettled += s.hitsSettled;
    total.missesSettled += s.missesSettled;
}

}  // namespace

GameRooms::GameRooms(BattleLevels levels, std::chrono::seconds battleLength, SendDatagram send,
                     BattleResultSink& results, std::uint32_t seed, BattleTuning tuning)
    : levels_(std::move(levels)),
      battleLength_(battleLength),
      send_(std::move(send)),
      results_(results),
      seed_(seed),
      tuning_(std::move(tuning)) {}

// Each battle holds its own copy of the tuning, so the running ones are told separately; the copy
// kept here serves rooms formed later.
void GameRooms::SetBotHitPercent(int percent) {
    tuning_.botHitPercent = percent;
    for (auto& battle : battles_) battle->SetBotHitPercent(percent);
}

void GameRooms::AddRoom(const RoomPlan& room, SteadyTime now) {
    // The battle keeps a reference to its level inside levels_, not a copy. The seed goes up by
    // one per room, so successive battles draw different random sequences.
    auto battle = std::make_unique<Battle>(room, levels_[RangeOr(room.gameType, 0)], battleLength_, now,
                                           seed_++, tuning_);
    for (int slot = 0; slot < kRoomSize; ++slot) {
        const auto prefix = battle->PrefixOf(slot);
        if (!prefix) continue;
        // The old holder is released before its route is overwritten, because the route is what
        // tells which battle and slot held the prefix. That battle runs on for its other players.
        if (const auto held = routes_.find(Key(*prefix)); held != routes_.end())
            Release(*held->second.battle, held->second.slot);
        // The pointer stays good after the move into battles_ below: only the unique_ptr moves,
        // not the battle.
        routes_[Key(*prefix)] = Route{battle.get(), slot};
    }
    int humans = 0;
    for (const auto& h : room.humans) humans += h ? 1 : 0;
    Debug::Log("Match: game type {}, {} players, {} bots", room.gameType, humans,
               kRoomSize - humans);
    ++counters_.roomsFormed;
    battles_.push_back(std::move(battle));
}

void GameRooms::ReleaseAccount(std::int64_t accountId) {
    for (auto& battle : battles_) {
        for (int slot = 0; slot < kRoomSize; ++slot) {
            const auto& human = battle->slot(slot).human;
            if (!human || human->accountId != accountId) continue;
            Release(*battle, slot);
            // The route is erased only if it still leads to this battle; the prefix may have
            // passed to a newer one.
            const auto it = routes_.find(Key(human->portPrefix));
            if (it != routes_.end() && it->second.battle == battle.get()) routes_.erase(it);
        }
    }
}

void GameRooms::Release(Battle& battle, int slot) {
    // Battle::Release answers false for a bot or a slot already released, so a departure is
    // counted and logged once however often it is reported.
    if (!battle.Release(slot, results_)) return;
    ++counters_.slotsReleased;
    Debug::Log("Battle: slot {} released, game type {}", slot, battle.gameType());
}

void GameRooms::OnDatagram(std::span<const std::uint8_t> datagram,
                           const asio::ip::udp::endpoint& from, SteadyTime now) {
    ++counters_.datagramsIn;
    if (datagram.size() < 2) {
        ++counters_.datagramsDropped;
        return;
    }
    // The first byte is the high one: prefix bytes 0x12 0x34 give key 0x1234. The source check
    // comes before any decoding, so a datagram from the wrong endpoint cannot reach the battle's
    // frames.
    const auto it = routes_.find(Key({datagram[0], datagram[1]}));
    if (it == routes_.end() || !it->second.battle->AcceptSource(it->second.slot, from)) {
        ++counters_.datagramsDropped;
        return;
    }
    Battle& battle = *it->second.battle;
    const int slot = it->second.slot;
    // A fresh decoder per datagram: no decoding state carries over from one datagram, or one
    // player, to the next.
    WAKERx decoder;
    const auto result =
        decoder.DataReceived(datagram.subspan(2), [&](const WakeFrameBuffer& frame) {
            ++counters_.framesIn;
            return battle.OnFrame(slot, frame, now);
        });
    (void)result;
    // Runs even when a frame ended the datagram early, so acknowledgements gathered up to that
    // point still leave.
    battle.FlushImmediate(slot, send_);
}

void GameRooms::Tick(SteadyTime now) {
    for (auto& battle : battles_) {
        // An ended battle stays in the list while it lingers; comparing before and after counts
        // its end once.
        const bool wasEnded = battle->Ended();
        battle->Tick(now, send_, results_);
        if (!wasEnded && battle->Ended()) {
            ++counters_.battlesEnded;
            Debug::Log("Battle end: game type {}", battle->gameType());
        }
    }
    // The predicate also does the clean-up, while the battle still exists: routes first, then its
    // totals.
    std::erase_if(battles_, [&](const std::unique_ptr<Battle>& battle) {
        if (!battle->Finished(now)) return false;
        for (int slot = 0; slot < kRoomSize; ++slot) {
            const auto prefix = battle->PrefixOf(slot);
            if (!prefix) continue;
            // A player may already be in a newer battle under the same prefix.
            const auto it = routes_.find(Key(*prefix));
            if (it != routes_.end() && it->second.battle == battle.get()) routes_.erase(it);
        }
        // Without this the totals reported by counters() would fall whenever a battle is dropped.
        Add(finishedStats_, battle->stats());
        for (int slot = 0; slot < kRoomSize; ++slot)
            if (const auto& s = battle->slot(slot); s.human)
                finishedRequests_[s.human->accountId] += s.requestsAccepted;
        return true;
    });
}

// Sums dropped and held battles, released slots included: 40 frames in a dropped battle and 12 in
// a running one give 52.
std::uint64_t GameRooms::RequestsAccepted(std::int64_t accountId) const {
    const auto finished = finishedRequests_.find(accountId);
    std::uint64_t total = finished == finishedRequests_.end() ? 0 : finished->second;
    for (const auto& battle : battles_)
        for (int slot = 0; slot < kRoomSize; ++slot)
            if (const auto& s = battle->slot(slot); s.human && s.human->accountId == accountId)
                total += s.requestsAccepted;
    return total;
}

// Battle figures are recomputed on each call from the finished totals plus the battles still held;
// the datagram, room and release counts come straight from counters_.
GameCounters GameRooms::counters() const {
    GameCounters c = counters_;
    BattleStats total = finishedStats_;
    for (const auto& battle : battles_) Add(total, battle->stats());
    c.snapshotsSent = total.snapshotsSent;
    c.relaysSent = total.relaysSent;
    c.botShotsSent = total.botShotsSent;
    c.repeatsIgnored = total.repeatsIgnored;
    c.hitsSettled = total.hitsSettled;
    c.missesSettled = total.missesSettled;
    // Lingering battles count as active, but their players are not counted below: one running and
    // one lingering battle give 2 active battles and only the first one's players.
    c.activeBattles = static_cast<int>(battles_.size());
    for (const auto& battle : battles_)
        if (!battle->Ended())
            for (int slot = 0; slot < kRoomSize; ++slot)
                if (const auto& s = battle->slot(slot); s.human && !s.released) ++c.playersInBattle;
    return c;
}

}  // namespace longshot::server
