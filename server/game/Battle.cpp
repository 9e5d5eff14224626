/*
 * Runs one battle for a room of humans and bots, all of whose state sits in the slots. Frames from
 * a client enter through OnFrame, which answers pings and acknowledgements itself and passes each
 * new reliable request to OnReliable to change the battle. Tick drives what depends on time: the
 * end, respawns, bot shots and the periodic snapshot. Acknowledgements and ping answers gather in
 * a slot until FlushImmediate sends them, while shot relays wait in the slot's reliable peer and
 * travel behind the snapshots. Results turns the slots' figures into credits, either for everyone
 * at the end or for one player in Release.
 */
#include "game/Battle.h"

#include <algorithm>
#include <limits>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKETx.h"
#include "ClientLibrary/WireCatalogue.h"
#include "menu/content/GameType.h"
#include "platform/log/Log.h"

namespace longshot::server {

using namespace wake_code;

using namespace battle_rules;

namespace {

constexpr std::size_t kMaxDatagram = 1400;

// N each reliable request needs (the id included), as the catalogue declares it; -1 for a frame
// that is not one. A shorter frame ends its datagram.
int RequiredLength(std::uint8_t code) {
    const wire::Message* request = wire::FindRequest(wire::Server::Game, code);
    return request ? static_cast<int>(request->minLength) : -1;
}

// The raw 16-bit words of a shot's point and direction.
std::pair<Battle::ShotWords, Battle::ShotWords> ShotOf(const wire::Reader& in, wire::Field point,
                                                       wire::Field direction) {
    // The words are copied undecoded, so a relay shows the other clients exactly what the shooter
    // sent.
    std::pair<Battle::ShotWords, Battle::ShotWords> shot;
    for (std::size_t k = 0; k < 3; ++k) {
        shot.first[k] = static_cast<std::uint16_t>(in.U(point[k]));
        shot.second[k] = static_cast<std::uint16_t>(in.U(direction[k]));
    }
    return shot;
}

const char* AreaName(int area) {
    return area == 0 ? "head" : area == 1 ? "body" : "elsewhere";
}

// Damage of a bot's shot that hits, by league (bronze, silver, master).
constexpr int kBotDamage[kLeagues] = {20, 25, 30};

}  // namespace

// Human slots get no spawn time here: they come into play when their kLevelLoadDone arrives. The
// body calls BotWait, which needs the game type, the generator and the tuning to be initialised
// already.
Battle::Battle(const RoomPlan& room, const LevelSpots& level, std::chrono::seconds length,
               SteadyTime now, std::uint32_t seed, BattleTuning tuning)
    : gameType_(room.gameType),
      level_(level),
      length_(length),
      startedAt_(now),
      nextTick_(now),
      rng_(seed),
      tuning_(std::move(tuning)) {
    for (int k = 0; k < kRoomSize; ++k) {
        Slot& s = slots_[k];
        s.human = room.humans[k];
        // Counting from the start gives the humans the whole kAbandoned time to send their first
        // frame before Tick gives the battle up.
        s.lastHeard = now;
        if (s.human) {
            if (s.human->endpoint) s.endpoint = s.human->endpoint;
        } else {
            // Bots come into play one by one during the first seconds, like players loading.
            s.ready = true;
            // Gives 500 to 1999 ms after the start; the first shot follows one further bot wait
            // later.
            s.respawnAt = now + std::chrono::milliseconds(500 + rng_() % 1500);
            s.nextBotShot = s.respawnAt + BotWait();
        }
    }
}

std::optional<std::array<std::uint8_t, 2>> Battle::PrefixOf(int slot) const {
    if (!slots_[slot].human) return std::nullopt;
    return slots_[slot].human->portPrefix;
}

// When the room plan names no endpoint, the first sender becomes the slot's endpoint, and from
// then on frames from elsewhere are refused. Bot slots and released slots accept nothing.
bool Battle::AcceptSource(int slot, const asio::ip::udp::endpoint& from) {
    Slot& s = slots_[slot];
    if (!s.human || s.released) return false;
    if (!s.endpoint) s.endpoint = from;
    if (*s.endpoint != from) return false;
    s.heard = true;
    return true;
}

int Battle::MaxHp(const Slot& s) const {
    return kBaseHp + (s.bodyArmour ? kBodyArmourHp : 0) + (s.helmet ? kHelmetHp : 0);
}

// Only soldiers in play occupy a position. A fallen one keeps its number in the slot, but others
// may take the place.
int Battle::SlotAtPosition(int position) const {
    for (int k = 0; k < kRoomSize; ++k)
        if (slots_[k].inPlay && slots_[k].position == position) return k;
    return -1;
}

// Picks evenly at random among the unoccupied positions other than `except`; passing -1 excludes
// none. Returns -1 when nothing is free.
int Battle::FreePosition(int except) {
    std::vector<int> free;
    for (int p = 0; p < static_cast<int>(level_.size()); ++p)
        if (p != except && SlotAtPosition(p) < 0) free.push_back(p);
    if (free.empty()) return -1;
    return free[rng_() % free.size()];
}

int Battle::RelocationTarget(int from) {
    if (tuning_.spawnPositions.empty()) return FreePosition(from);
    const int count = static_cast<int>(level_.size());
    // Walks once round the level and stops short of the start: from position 3 of 5 it tries 4, 0,
    // 1 and 2.
    for (int step = 1; step < count; ++step) {
        const int p = (from + step) % count;
        if (SlotAtPosition(p) < 0) return p;
    }
    return -1;
}

// When no position is free the slot simply stays out of play, and Tick tries again on later calls
// once the respawn time has come. Health is refilled to the maximum that the armour owned by now
// allows.
void Battle::Spawn(int slot, SteadyTime) {
    Slot& s = slots_[slot];
    int p = -1;
    if (static_cast<std::size_t>(slot) < tuning_.spawnPositions.size()) {
        const int own = tuning_.spawnPositions[static_cast<std::size_t>(slot)];
        // A configured position outside the level or already occupied falls back to a random free
        // one.
        if (own >= 0 && own < static_cast<int>(level_.size()) && SlotAtPosition(own) < 0) p = own;
    }
    if (p < 0) p = FreePosition(-1);
    if (p < 0) return;
    s.position = p;
    s.hp = MaxHp(s);
    s.inPlay = true;
    if (!s.human) {
        // A bot faces the field from its position and aims through its scope.
        const float yaw = std::clamp(level_[p].yaw, 0.0f, 359.99f);
        // Angles travel in hundredths of a degree, so a yaw of 90 becomes 9000; the clamp keeps
        // the product inside 16 bits.
        s.angleHorizontal = static_cast<std::uint16_t>(yaw * 100);
        s.angleVertical = 0;
        s.binocular = 0;
    }
}

// Returns false only for a frame too short for its code, which tells the caller to stop reading
// the datagram. Codes without a reliable id are finished in the switch; the rest are screened for
// repeats before they may change anything.
bool Battle::OnFrame(int slot, const WakeFrameBuffer& frame, SteadyTime now) {
    Slot& s = slots_[slot];
    // Set before any check, so even an ignored or short frame shows that the player is still
    // there.
    s.lastHeard = now;
    const wire::Reader in(frame);
    const auto code = static_cast<std::uint8_t>(in.U(wire::kCode));
    const int n = static_cast<int>(in.U(wire::kLength));
    switch (code) {
        case kState:
            if (n < static_cast<int>(wire::state::kMessage.minLength)) return false;
            s.angleHorizontal = static_cast<std::uint16_t>(in.U(wire::state::angleHorizontal));
            s.angleVertical = static_cast<std::uint16_t>(in.U(wire::state::angleVertical));
            s.binocular = in.U(wire::state::binoculars) ? 1 : 0;
            return true;
        case kAck:
            return s.peer.AcknowledgeFrame(frame);
        case kPingBuf:
        case kPingNoBuf: {
            const std::uint8_t which[1] = {static_cast<std::uint8_t>(code == kPingBuf ? 1 : 0)};
            const auto answer = WAKETx::Frame(kPingAnswer, which);
            s.immediate.insert(s.immediate.end(), answer.begin(), answer.end());
            return true;
        }
        default:
            break;
    }
    const int required = RequiredLength(code);
    if (required < 0) return true;  // unknown codes are ignored
    // Must come before AcceptIncoming: a short request is then neither acknowledged nor recorded
    // as received, and a complete frame with the same id is still applied.
    if (n < required) return false;
    std::vector<std::uint8_t> ack;
    const bool fresh = s.peer.AcceptIncoming(frame, ack);
    // Queued before the repeat test, so repeats are acknowledged too.
    s.immediate.insert(s.immediate.end(), ack.begin(), ack.end());
    if (!fresh) {
        ++stats_.repeatsIgnored;
        return true;
    }
    ++s.requestsAccepted;
    return OnReliable(slot, frame, now);
}

// Applies one new request exactly once. A request that does not suit the slot's state, such as a
// shot while out of play or a purchase without the means, is dropped without an answer and still
// returns true, so the rest of the datagram is read. The slot must be a human's, since purchases
// read s.human.
bool Battle::OnReliable(int slot, const WakeFrameBuffer& frame, SteadyTime now) {
    Slot& s = slots_[slot];
    if (ended_) return true;  // acknowledged above; nothing changes after the end
    const wire::Reader in(frame);
    switch (in.U(wire::kCode)) {
        case kLevelLoadDone:
            // A second report under a new id changes nothing, so it cannot bring a fallen soldier
            // back early.
            if (!s.ready) {
                s.ready = true;
                if (!s.inPlay) Spawn(slot, now);
            }
            break;
        case kFire: {
            if (!s.inPlay) break;
            ++s.shots;
            const int targetPosition = static_cast<int>(in.U(wire::fire::positionNumberTarget));
            const int area = static_cast<int>(in.U(wire::fire::areaHit));
            // A percentage that can only lower the damage. With damage 80 and a factor of 75 the
            // total is 60, which makes 120 for a head hit, 30 for a body hit and 0 elsewhere.
            const int koffRange = std::min<int>(static_cast<int>(in.U(wire::fire::koffRange)), 100);
            const int total = koffRange * static_cast<int>(in.U(wire::fire::damage)) / 100;
            // The client's display shows a head hit as twice the damage and a body hit as half.
            const int amount = area == 0 ? 2 * total : area == 1 ? total / 2 : 0;
            // The client names a position, not a slot. If nobody is in play there any more, or it
            // is the shooter's own, the shot is settled as a miss.
            const int target = SlotAtPosition(targetPosition);
            const bool struck = target >= 0 && target != slot;
            CountShot(slot, struck, targetPosition, area, amount);
            if (struck) {
                // A hit elsewhere than head or body counts towards accuracy too, although its
                // amount is 0 and Damage then does nothing.
                ++s.hits;
                if (area == 0) ++s.headShots;
                Damage(slot, target, amount, now);
            }
            const auto [point, direction] = ShotOf(in, wire::fire::point, wire::fire::direction);
            // The others are told what was settled here, not what the shooter reported.
            Relay(slot, static_cast<std::uint8_t>(targetPosition), struck, point, direction);
            break;
        }
        case kFireMiss: {
            if (!s.inPlay) break;
            ++s.shots;
            using wire::fire_miss::point;
            // Decodes hundredths into level units, 1250 becoming 12.5, for the distance search
            // only; the relay below still carries the raw words.
            auto coordinate = [&](std::size_t k) {
                return static_cast<float>(in.SignMagnitude(point[k])) / 100.0f;
            };
            // Finds the soldier the shot passed close to, so the relay can name that position; the
            // shooter's own is left out.
            const int near =
                NearestPosition(coordinate(0), coordinate(1), coordinate(2), s.position);
            CountShot(slot, false, -1, 0, 0);
            const auto [words, direction] = ShotOf(in, point, wire::fire_miss::direction);
            Relay(slot, near < 0 ? kNoSlot : static_cast<std::uint8_t>(near), false, words,
                  direction);
            break;
        }
        case kDislocation:
            if (s.inPlay) {
                const int p = RelocationTarget(s.position);
                // With no free position the soldier stays where he is.
                if (p >= 0) s.position = p;
            }
            break;
        case kClientEvent:
            ++s.clientEvents;
            break;
        case kBuyArmor: {
            const auto type = in.U(wire::buy_armor::type);
            // Type 0 is body armour and type 1 the helmet; higher values are ignored.
            const bool body = type == 0;
            if (type > 1) break;
            bool& owned = body ? s.bodyArmour : s.helmet;
            const int price = body ? kBodyArmourDollars : kHelmetDollars;
            // Each piece is sold once per battle, against the dollars known at the start less
            // those already spent. With 120 dollars, body armour at 100 leaves 20, too little for
            // the helmet at 50.
            if (owned || s.human->dollars - s.dollarsSpent < price) break;
            owned = true;
            s.dollarsSpent += price;
            // A soldier out of play gets the extra health from MaxHp at his next spawn instead.
            if (s.inPlay) s.hp += body ? kBodyArmourHp : kHelmetHp;
            break;
        }
        case kRequestRespawn: {
            if (s.inPlay || !s.ready) break;
            // Doubles with each respawn bought: 1, 2, 4, 8. The cap on the exponent keeps the
            // shift within an int; free respawns after the waiting time do not raise the price.
            const int price = 1 << std::min(s.respawnsBought, 20);
            if (s.human->crystals - s.crystalsSpent < price) break;
            s.crystalsSpent += price;
            ++s.respawnsBought;
            // Does not wait for respawnAt, which is what the crystals pay for.
            Spawn(slot, now);
            break;
        }
        default:
            break;
    }
    return true;
}

// Returns the position of the soldier in play nearest to the point, or -1 if none is within 10
// units. `except` is a position, not a slot. Distances are compared squared, so offsets of 6, 8
// and 0 give 100 and just count.
int Battle::NearestPosition(float x, float y, float z, int except) const {
    if (x == 0 && y == 0 && z == 0) return -1;  // the shot met nothing within range
    constexpr float kNear = 10.0f;
    int best = -1;
    float bestDistance = kNear * kNear;
    for (int k = 0; k < kRoomSize; ++k) {
        const Slot& s = slots_[k];
        if (!s.inPlay || s.position == except) continue;
        const FiringSpot& p = level_[s.position];
        const float dx = p.x - x, dy = p.y - y, dz = p.z - z;
        const float d = dx * dx + dy * dy + dz * dz;
        if (d <= bestDistance) {
            bestDistance = d;
            best = s.position;
        }
    }
    return best;
}

// `target` is a position, or -1 for a plain miss. For a hit this must run before Damage: the log
// line looks up who stands there, and a soldier who has just been killed would no longer be found.
void Battle::CountShot(int shooter, bool hit, int target, int area, int amount) {
    // Counted whether logged or not: `admin status` shows the totals.
    ++(hit ? stats_.hitsSettled : stats_.missesSettled);
    if (!tuning_.logShots) return;
    const Slot& s = slots_[shooter];
    if (hit) {
        Debug::Log("Hit: slot {} at position {} on slot {} at position {}, {}, {} damage", shooter,
                   s.position, SlotAtPosition(target), target, AreaName(area), amount);
    } else if (target >= 0) {
        Debug::Log(
            "Miss: slot {} at position {} reported a hit on position {}, where no other "
            "soldier is in play",
            shooter, s.position, target);
    } else {
        Debug::Log("Miss: slot {} at position {}", shooter, s.position);
    }
}

void Battle::Damage(int shooter, int target, int amount, SteadyTime now) {
    Slot& t = slots_[target];
    Slot& s = slots_[shooter];
    if (amount <= 0 || !t.inPlay) return;
    // Only health really taken is scored: a shot of 120 on a soldier with 70 left adds 70 to score
    // and damage dealt.
    const int applied = std::min(amount, t.hp);
    t.hp -= applied;
    s.score += applied;
    s.damageDealt += applied;
    if (t.hp > 0) return;
    ++s.kills;
    s.score += kKillScore;
    ++t.deaths;
    // Frees the position at once, and keeps further shots from killing the same soldier again
    // before he respawns.
    t.inPlay = false;
    t.revenge = static_cast<std::uint8_t>(shooter);
    t.respawnAt = now + std::chrono::seconds(t.human ? t.human->appearance.respawnTime : 10);
    // Without a new time the bot could fire the moment it is back, its old one having passed
    // meanwhile.
    if (!t.human) t.nextBotShot = t.respawnAt + BotWait();
    // Bots' kills count as well, so a battle may end with no human holding first blood.
    if (firstBloodSlot_ < 0) firstBloodSlot_ = shooter;
}

void Battle::Relay(int shooter, std::uint8_t targetPosition, bool hit, const ShotWords& point,
                   const ShotWords& direction) {
    namespace layout = wire::fire_relay;
    // The record after the message id, which the reliable peer puts in front of it.
    std::array<std::uint8_t, wire::LengthThrough(layout::shotDirection) - 4> record{};
    wire::Writer out(record, wire::kAfterIdAt);
    out.U(layout::firePosition, static_cast<std::uint32_t>(slots_[shooter].position));
    out.U(layout::targetPosition, targetPosition);
    out.U(layout::hit, hit ? 1 : 0);
    for (std::size_t k = 0; k < 3; ++k) {
        out.U(layout::impactPoint[k], point[k]);
        out.U(layout::shotDirection[k], direction[k]);
    }
    for (int k = 0; k < kRoomSize; ++k) {
        // The shooter gets no relay of his own shot.
        if (k == shooter || !Receives(slots_[k])) continue;
        // Nothing is sent here: the frame waits in the peer until Tick appends it to a snapshot.
        slots_[k].peer.MakeReliable(kFireRelay, record);
        ++stats_.relaysSent;
    }
}

// An unknown game type counts as league 0, which keeps the result a valid index for the league
// tables.
int Battle::League() const {
    const std::optional<GameType> type = GameType::Of(gameType_);
    return type ? type->league() : 0;
}

std::chrono::milliseconds Battle::BotWait() {
    const double mean = tuning_.bots.fireSeconds[static_cast<std::size_t>(League())] * 1000;
    const auto shortest = static_cast<std::uint32_t>(mean * 2 / 3);
    const auto longest = static_cast<std::uint32_t>(mean * 4 / 3);
    // Both ends are included: a mean of 10 seconds gives 6666 to 13333 ms. The added 1 also keeps
    // the divisor above zero when the two ends are equal.
    return std::chrono::milliseconds(shortest + rng_() % (longest - shortest + 1));
}

void Battle::BotsAct(SteadyTime now) {
    const int league = League();
    std::uniform_real_distribution<double> roll(0.0, 1.0);
    for (int b = 0; b < kRoomSize; ++b) {
        Slot& bot = slots_[b];
        if (bot.human || !bot.inPlay || now < bot.nextBotShot) continue;
        // Set before a target is sought, so a bot that finds nobody waits a full interval before
        // it looks again.
        bot.nextBotShot = now + BotWait();
        // Collected afresh for each bot, because an earlier bot in this loop may just have killed
        // one of the humans. Bots never fire at bots.
        std::vector<int> targets;
        for (int k = 0; k < kRoomSize; ++k)
            if (slots_[k].human && slots_[k].inPlay) targets.push_back(k);
        if (targets.empty()) continue;
        const int target = targets[rng_() % targets.size()];
        const int percent = tuning_.botHitPercent >= 0
                                ? tuning_.botHitPercent
                                : tuning_.bots.hitPercent[static_cast<std::size_t>(league)];
        const double odds = percent / 100.0;
        // The roll is at least 0 and below 1, so 0 percent never hits and 100 percent always does.
        const bool hit = roll(rng_) < odds;
        ++bot.shots;
        if (hit) ++bot.hits;
        std::array<std::uint8_t, wire::bot_fire::hit.end()> record{};
        wire::Writer out(record);
        out.U(wire::bot_fire::firePosition, static_cast<std::uint32_t>(bot.position));
        out.U(wire::bot_fire::targetPosition, static_cast<std::uint32_t>(slots_[target].position));
        out.U(wire::bot_fire::hit, hit ? 1 : 0);
        for (int k = 0; k < kRoomSize; ++k) {
            // Unlike a player's shot, a bot's goes to every slot that receives, the target's
            // included.
            if (!Receives(slots_[k])) continue;
            slots_[k].peer.MakeReliable(kBotShot, record);
            ++stats_.botShotsSent;
        }
        if (hit) Damage(b, target, kBotDamage[league], now);
    }
}

std::uint8_t Battle::ClockByte(SteadyTime now) const {
    // The client counts its clock down from 150 seconds; a battle of another length is shown
    // as the same countdown's last seconds, so 0:00 comes exactly at our end.
    const auto elapsed = std::chrono::duration_cast<std::chrono::seconds>(now - startedAt_).count();
    const long long remaining = ended_ ? 0 : std::max<long long>(0, length_.count() - elapsed);
    // The byte is the time already gone on the client's countdown. A 60-second battle starts at
    // 90, shows 120 after 30 seconds and ends at 150; a longer one stays at 0 until 150 seconds
    // remain.
    return static_cast<std::uint8_t>(kTimeGame - std::min<long long>(remaining, kTimeGame));
}

// Builds one frame that serves all receivers alike. Figures that could outgrow their wire field
// are limited first, so a large count stops at its maximum instead of wrapping to a small one.
std::vector<std::uint8_t> Battle::SnapshotFrame(SteadyTime now) const {
    namespace layout = wire::snapshot;
    namespace block = wire::snapshot::block;
    static_assert(layout::kMaxPlayers == kRoomSize);
    std::vector<std::uint8_t> data(layout::LengthFor(kRoomSize));
    wire::Writer out(data, wire::kDataAt);
    out.U(layout::numberPlayers, kRoomSize);
    out.U(layout::statusGameServer, ended_ ? 1 : 0);
    out.U(layout::time, ClockByte(now));
    for (int k = 0; k < kRoomSize; ++k) {
        const Slot& s = slots_[k];
        wire::Writer b = out.Item(layout::players, static_cast<std::size_t>(k));
        b.U(block::numberInRoom, static_cast<std::uint32_t>(k));
        // A negative position, meaning none taken yet, has no place in an unsigned field and goes
        // out as 0; the player state tells that the slot is not in play.
        b.U(block::positionInLevel, static_cast<std::uint32_t>(std::max(s.position, 0)));
        b.I(block::score, std::clamp(s.score, -32768, 32767));
        b.U(block::playerState, s.inPlay && !ended_ ? 1 : 0);
        b.U(block::angleHorizontal, s.angleHorizontal);
        b.U(block::angleVertical, s.angleVertical);
        b.U(block::flBinocular, s.binocular);
        b.U(block::kills, static_cast<std::uint32_t>(std::min(s.kills, 255)));
        b.U(block::deaths, static_cast<std::uint32_t>(std::min(s.deaths, 255)));
        b.U(block::hp, static_cast<std::uint32_t>(std::clamp(s.hp, 0, 255)));
        b.U(block::numberInRoomForRevenge, s.revenge);
    }
    return WAKETx::Frame(kSnapshot, data);
}

void Battle::FlushImmediate(int slot, const SendDatagram& send) {
    Slot& s = slots_[slot];
    // Answers for a slot that cannot receive yet stay queued for a later call.
    if (s.immediate.empty() || !Receives(s)) return;
    std::vector<std::uint8_t> datagram;
    datagram.swap(s.immediate);
    send(*s.endpoint, datagram);
}

// Rules are checked on every call, but snapshots go out only once per kTick, so calling more often
// sharpens the timing without more traffic. Snapshots continue after the end, which is how clients
// learn of it and how pending reliable frames are still repeated.
void Battle::Tick(SteadyTime now, const SendDatagram& send, BattleResultSink& results) {
    if (!ended_) {
        bool anyoneHeard = false;
        // Released players do not count, so the battle also ends on the next call after the last
        // human has left.
        for (const Slot& s : slots_)
            if (s.human && !s.released && now - s.lastHeard < kAbandoned) anyoneHeard = true;
        if (now - startedAt_ >= length_ || !anyoneHeard) End(now, results);
    }
    if (!ended_) {
        for (int k = 0; k < kRoomSize; ++k) {
            Slot& s = slots_[k];
            // A released slot never returns, and one that found no free position is tried again
            // here.
            if (!s.inPlay && s.ready && !s.released && now >= s.respawnAt) Spawn(k, now);
        }
        BotsAct(now);
    }
    if (now < nextTick_) return;
    // Stepping from the planned time rather than from `now` keeps small delays from adding up.
    nextTick_ += kTick;
    if (nextTick_ <= now)
        nextTick_ = now + kTick;  // fell behind: keep the period, skip the backlog
    const std::vector<std::uint8_t> snapshot = SnapshotFrame(now);
    std::vector<std::uint8_t> datagram;
    for (Slot& s : slots_) {
        if (!Receives(s)) continue;
        datagram.assign(snapshot.begin(), snapshot.end());
        // Reliable frames share the datagram with the snapshot, which comes first and leaves them
        // the rest of the limit.
        s.peer.AppendPending(datagram, kMaxDatagram);
        send(*s.endpoint, datagram);
        ++stats_.snapshotsSent;
    }
}

// Called by Tick only while ended_ is false, so each result is credited once. Soldiers leave play
// but keep their figures, which Results and the last snapshots read.
void Battle::End(SteadyTime now, BattleResultSink& results) {
    ended_ = true;
    endedAt_ = now;
    for (Slot& s : slots_) s.inPlay = false;
    for (const BattleResult& r : Results()) results.ApplyBattleResult(r);
}

bool Battle::Release(int slot, BattleResultSink& results) {
    Slot& s = slots_[slot];
    if (!s.human || s.released) return false;
    // Settled as the battle stands, once: the end credits the others only.
    if (!ended_)
        for (const BattleResult& r : Results())
            if (r.accountId == s.human->accountId) results.ApplyBattleResult(r);
    // Must follow the settlement above, because Results skips released slots. After the end
    // nothing is credited here, as End has done it.
    s.released = true;
    s.inPlay = false;
    s.immediate.clear();
    return true;
}

// Computes the figures as they stand now without changing the battle, so it serves both an early
// leaver and the end. Slots already released get no entry, yet still count in the comparisons for
// the awards.
std::vector<BattleResult> Battle::Results() const {
    // Every human of a room has the room's game type, so the first one's figures are the room's.
    BattleReward reward;
    for (const Slot& s : slots_)
        if (s.human) {
            reward = s.human->reward;
            break;
        }
    // With 240 damage, 2 kills and 10 dollars a kill this is 25 + 120 + 20 = 165; the magnate's
    // quarter makes it 206 once the fraction is cut off.
    auto baseMoney = [&](const Slot& s) {
        return 25 + s.damageDealt / 2 + reward.dollarsForKill * s.kills;
    };
    int topScore = std::numeric_limits<int>::min();
    int topMoney = 0;
    // Bots and departed players take part too, so the top may belong to nobody who gets the award.
    // Players level at the top all receive it.
    for (const Slot& s : slots_) {
        topScore = std::max(topScore, s.score);
        if (s.damageDealt > 0) topMoney = std::max(topMoney, baseMoney(s));
    }
    std::vector<BattleResult> out;
    for (int k = 0; k < kRoomSize; ++k) {
        const Slot& s = slots_[k];
        if (!s.human || s.released) continue;  // a released slot was settled when it left
        BattleResult r;
        r.accountId = s.human->accountId;
        r.gameType = gameType_;
        r.kills = std::min(s.kills, 255);
        r.shots = std::min(s.shots, 255);
        r.headShots = std::min(s.headShots, 255);
        // Uses the full counts, not the capped ones: 90 hits in 300 shots give 30, although only
        // 255 shots are reported.
        r.accuracy = s.shots > 0 ? s.hits * 100 / s.shots : 0;
        r.firstBlood = firstBloodSlot_ == k;
        r.leader = s.score > 0 && s.score == topScore;
        r.magnate = s.damageDealt > 0 && baseMoney(s) == topMoney;
        r.armourDollars = s.dollarsSpent;
        r.respawnCrystals = s.crystalsSpent;
        // A player who never finished loading earns nothing, not even the basic 25 dollars, but
        // still gets an entry.
        if (s.ready) {
            // Awards add a quarter each, as the results screen announces them.
            double xp = (reward.staticBonusXP + s.damageDealt / 5 + reward.killBonusXP * s.kills) *
                        reward.kofXP;
            double money = baseMoney(s);
            // The awards are added before multiplying, so both together give 1.5 times the
            // experience.
            xp *= 1.0 + (r.firstBlood ? 0.25 : 0) + (r.leader ? 0.25 : 0);
            if (r.magnate) money *= 1.25;
            r.experience = std::clamp(static_cast<int>(xp), 0, 65535);  // whatever the bundle says
            r.money = std::clamp(static_cast<int>(money), 0, 65535);
        }
        out.push_back(r);
    }
    return out;
}

}  // namespace longshot::server
