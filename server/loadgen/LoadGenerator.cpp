/*
 * Simulates many players at once and measures how the servers keep up. One driver thread visits
 * every player about each 5 ms and moves it through a state machine: authenticate with the master,
 * search, play a battle, return to the master and authenticate again. Incoming frames are handled
 * on network threads by OnFrame, which only stores counters and the latest snapshot; the driver
 * polls these through atomics or under the player's mutex. When all players have finished or the
 * time is up, the totals are collected before the clients are stopped and destroyed.
 */
#include "loadgen/LoadGenerator.h"

#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <mutex>
#include <random>
#include <thread>

#include <fmt/format.h>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/WireCatalogue.h"

namespace longshot::loadgen {

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Players with a lower rate count as below target. FormatSummary spells the same figure out in its
// text, so the two must change together.
constexpr double kTargetSnapshotsPerSecond = 9.5;
constexpr auto kAuthTimeout = 15s;
constexpr auto kSearchTimeout = 20s;
constexpr auto kFirstSnapshotTimeout = 5s;
constexpr auto kAckWait = 1s;  // after the end, for the last shots' acknowledgements
constexpr double kMasterTick = 5000, kGameTick = 100;

// User plus system time of the whole process, network threads included. It is cumulative, so Run
// takes the difference of two readings.
double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
           usage.ru_stime.tv_usec / 1e6;
}

// A player passes through these in the order given, up to Done. Failed can be entered from
// Authing, Searching, Playing and Returning, the phases with a deadline; Done and Failed are
// final.
enum class Phase {
    Waiting,
    Authing,
    Searching,
    Joining,
    Playing,
    Leaving,
    Returning,
    Done,
    Failed
};

// One headless player. The callback fields are written on the network threads; the rest only
// by the driver thread.
struct LoadPlayer {
    int index = 0;
    int gameType = 0;
    std::unique_ptr<Client> client;
    Phase phase = Phase::Waiting;
    // `deadline` is shared by the phases: each step that starts a wait sets it afresh.
    Clock::time_point startAt, deadline, nextShot, joinAt, leftAt;
    std::uint64_t shots = 0;
    int balancesBefore = 0;

    // -1 means no answer yet. Step takes 2 as success and any other value from 0 up as a refusal.
    std::atomic<int> authStatus{-1};
    std::atomic<int> balances{0};
    std::atomic<bool> endSeen{false};
    std::atomic<std::uint64_t> relays{0}, botShots{0};
    std::mutex mutex;  // guards the snapshot fields below
    std::vector<std::uint8_t> snapshot;
    std::uint64_t snapshots = 0;
    std::uint64_t running = 0;  // snapshots before the end flag
    Clock::time_point firstRunning, lastRunning;

    void OnFrame(const WakeFrameBuffer& f) {
        const wire::Reader in(f);
        switch (in.U(wire::kCode)) {
            case 15:
                authStatus = static_cast<int>(in.U(wire::auth_answer::statusAuth));
                break;
            case 20:
                ++balances;
                break;
            case 3: {
                const auto now = Clock::now();
                std::lock_guard lock(mutex);
                ++snapshots;
                // Kept from the start of the frame to the end of its data, so Play reads it by
                // frame positions.
                snapshot.assign(f.begin(), f.begin() + wire::kDataAt + in.U(wire::kLength));
                // A nonzero status marks the end of the battle. Such snapshots count in
                // `snapshots` but not in `running`, so what arrives after the end does not distort
                // the rate.
                if (in.U(wire::snapshot::statusGameServer) != 0) {
                    endSeen = true;
                } else {
                    if (running++ == 0) firstRunning = now;
                    lastRunning = now;
                }
                break;
            }
            case 17:
                ++relays;
                break;
            case 23:
                ++botShots;
                break;
            default:
                break;
        }
    }
};

class Driver {
public:
    // The fixed seed repeats the same sequence of random numbers in every run, though which player
    // draws which number still depends on timing.
    explicit Driver(const LoadOptions& options) : options_(options), rng_(12345) {}

    LoadSummary Run(const std::function<void(const std::string&)>& progress) {
        const auto t0 = Clock::now();
        const double cpu0 = CpuSeconds();
        const auto end = t0 + options_.duration;
        players_.reserve(options_.clients);
        for (int i = 0; i < options_.clients; ++i) {
            // Held by pointer because the atomics and the mutex cannot be moved and the frame
            // handler keeps the player's address.
            auto p = std::make_unique<LoadPlayer>();
            p->index = i;
            // Players are grouped in fives, the size of a room, so that each group can fill one
            // without bots. With three game types, players 0-4 get type 0, 5-9 type 1, 10-14 type
            // 2 and 15-19 type 0 again.
            p->gameType = (i / 5) % std::clamp(options_.gameTypes, 1, 9);
            // Starts are spaced evenly: player 25 of 100 begins a quarter of startSpread after t0.
            p->startAt = t0 + options_.startSpread * i / std::max(1, options_.clients);
            players_.push_back(std::move(p));
        }
        auto nextReport = t0 + 10s;
        while (Clock::now() < end) {
            const auto now = Clock::now();
            bool allFinished = true;
            for (auto& p : players_) {
                Step(*p, now);
                if (p->phase != Phase::Done && p->phase != Phase::Failed) allFinished = false;
            }
            if (allFinished) break;
            if (progress && now >= nextReport) {
                nextReport += 10s;
                progress(fmt::format(
                    "{:.0f} s: {} authenticated, {} matched, {} returned, {} errors",
                    std::chrono::duration<double>(now - t0).count(), summary_.authentications,
                    summary_.matches, summary_.returned, summary_.errors));
            }
            std::this_thread::sleep_for(5ms);
        }
        // Players still under way when the time runs out count neither as returned nor as errors.
        summary_.wallSeconds = std::chrono::duration<double>(Clock::now() - t0).count();
        summary_.cpuSeconds = CpuSeconds() - cpu0;
        Collect();
        // Clients are stopped while the players still exist, since the frame handlers write into
        // them.
        for (auto& p : players_)
            if (p->client) p->client->StopClient();
        players_.clear();
        return summary_;
    }

private:
    // Ends the player's run for good. Every failure is counted, but only the first ten are kept as
    // text.
    void Fail(LoadPlayer& p, const std::string& why) {
        p.phase = Phase::Failed;
        ++summary_.errors;
        if (summary_.errorSamples.size() < 10)
            summary_.errorSamples.push_back(fmt::format("player {}: {}", p.index, why));
    }

    // Used for both the first sign-in and the one after the battle. Both resets come before the
    // request is sent: otherwise the old status 2 would pass for the new answer, or a quick
    // balance frame would be counted as an earlier one.
    void Authenticate(LoadPlayer& p, Clock::time_point now) {
        p.authStatus = -1;
        p.balancesBefore = p.balances;
        p.client->SendGoogleIdAuth(AuthCode(options_, p.index),
                                   fmt::format("lg{}", p.index));
        p.deadline = now + kAuthTimeout;
    }

    void Step(LoadPlayer& p, Clock::time_point now) {
        switch (p.phase) {
            case Phase::Waiting:
                if (now < p.startAt) return;
                p.client = std::make_unique<Client>(options_.server, kMasterTick, true, false);
                // Subscribed before the first request goes out, so its answer cannot be missed.
                p.client->onReceiveGameData.Subscribe(
                    [raw = &p](const WakeFrameBuffer& f) { raw->OnFrame(f); });
                Authenticate(p, now);
                p.phase = Phase::Authing;
                return;
            case Phase::Authing:
                // Both the answer and the client's own flag are needed. With status 2 but the flag
                // not yet set, the player keeps waiting until the deadline.
                if (p.authStatus == 2 && p.client->flAuthDone) {
                    ++summary_.authentications;
                    p.client->SearchGame(static_cast<std::uint8_t>(p.gameType));
                    p.deadline = now + kSearchTimeout;
                    p.phase = Phase::Searching;
                } else if (p.authStatus >= 0 && p.authStatus != 2) {
                    Fail(p, fmt::format("auth answered {}", p.authStatus.load()));
                } else if (now > p.deadline) {
                    Fail(p, "no auth answer");
                }
                return;
            case Phase::Searching:
                // The acquire load keeps the later reads of ipGameServer and numberInRoom from
                // being moved ahead of this check.
                if (p.client->status.load(std::memory_order_acquire) == 2) {
                    ++summary_.matches;
                    // Players matched together would otherwise tick in step: spread them.
                    p.joinAt = now + std::chrono::milliseconds(5 * (p.index % 20));
                    p.phase = Phase::Joining;
                } else if (now > p.deadline) {
                    Fail(p, "no match found");
                }
                return;
            case Phase::Joining:
                if (now < p.joinAt) return;
                p.client->ConnectToServer(p.client->ipGameServer, kGameTick, false);
                p.client->status = 3;
                p.client->SendCMDLevelLoadDone();
                p.deadline = now + kFirstSnapshotTimeout;
                // The first shot falls anywhere from now to one full interval later. The +1
                // includes the upper end and keeps the modulus above zero for an interval of 0.
                p.nextShot =
                    now + std::chrono::milliseconds(rng_() % (options_.shotInterval.count() + 1));
                p.phase = Phase::Playing;
                return;
            case Phase::Playing:
                Play(p, now);
                return;
            case Phase::Leaving: {
                bool pending;
                {
                    // The client's table of unacknowledged requests is shared with its own code,
                    // hence its lock.
                    std::lock_guard lock(p.client->sendRUDPLock);
                    pending = !p.client->dictRUDP.empty();
                    // This is the same condition that lets the player go on below, so the
                    // leftovers are added exactly once: nothing if the table has emptied, else
                    // what remains after kAckWait.
                    if (!pending || now > p.leftAt + kAckWait)
                        summary_.unacknowledged += p.client->dictRUDP.size();
                }
                if (pending && now <= p.leftAt + kAckWait) return;
                p.client->ConnectToServer(options_.server, kMasterTick, true);
                p.client->status = 0;
                Authenticate(p, now);
                p.phase = Phase::Returning;
                return;
            }
            case Phase::Returning:
                // Success also needs a balance frame newer than the second sign-in. A player that
                // completes the course therefore adds two to `authentications` and one to
                // `returned`.
                if (p.authStatus == 2 && p.client->flAuthDone && p.balances > p.balancesBefore) {
                    ++summary_.authentications;
                    ++summary_.returned;
                    p.phase = Phase::Done;
                } else if (now > p.deadline) {
                    Fail(p, "no balances after the battle");
                }
                return;
            case Phase::Done:
            case Phase::Failed:
                return;
        }
    }

    void Play(LoadPlayer& p, Clock::time_point now) {
        Client& c = *p.client;
        // A slow sweep of the view, different for each player.
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        // In hundredths of a degree: one unit per 10 ms turns the view one degree a second, and
        // player 3 is 29.91 degrees ahead of player 0.
        c.angleHorizontal = static_cast<std::int32_t>((p.index * 997 + ms / 10) % 36000);
        c.angleVertical = static_cast<std::int32_t>(35000 + (ms / 50) % 1000);
        // Switches every 5 s, with neighbouring players in opposite states.
        c.flBinoculars = (ms / 5000 + p.index) % 2 == 0;
        std::vector<std::uint8_t> snap;
        {
            std::lock_guard lock(p.mutex);
            // Copied so that the network thread is not held up while the snapshot is examined.
            snap = p.snapshot;
        }
        if (p.endSeen) {
            ++summary_.battlesEnded;
            p.leftAt = now;
            p.phase = Phase::Leaving;
            return;
        }
        if (snap.empty()) {
            // The deadline covers the first snapshot only. Once one has arrived `snap` is never
            // empty again, so a later silence shows up in the measured rate and not as an error.
            if (now > p.deadline) Fail(p, "no snapshot from the game server");
            return;
        }
        if (now < p.nextShot) return;
        // Gives half to one and a half intervals, one on average: 1000 to 3000 ms for an interval
        // of 2000 ms. It is set before the check for being alive, so a dead player uses up its
        // turn.
        p.nextShot = now + options_.shotInterval / 2 +
                     std::chrono::milliseconds(rng_() % (options_.shotInterval.count() + 1));
        // Records of 14 bytes follow 5 leading bytes. The announced count is capped by what fits:
        // 75 bytes hold (75 - 5) / 14 = 5 records, 61 bytes hold 4.
        const int players = std::min<int>(snap[2], (static_cast<int>(snap.size()) - 5) / 14);
        const int me = c.numberInRoom;
        std::vector<int> targets;
        bool alive = false;
        for (int k = 0; k < players; ++k) {
            const std::uint8_t* b = snap.data() + 5 + 14 * k;
            // Only records with 1 here count as alive. Byte 0 is compared with our own number in
            // the room, and byte 1 is what Fire takes as its target.
            if (b[4] != 1) continue;
            if (b[0] == me)
                alive = true;
            else
                targets.push_back(b[1]);
        }
        if (!alive) return;
        // From -200.00 to 199.99. The cast to int comes before the subtraction because the
        // generator's result is unsigned and would wrap below zero.
        const float x = static_cast<float>(static_cast<int>(rng_() % 40000) - 20000) / 100.0f;
        const float z = static_cast<float>(static_cast<int>(rng_() % 40000) - 20000) / 100.0f;
        const float yaw = static_cast<float>(c.angleHorizontal.load()) / 100.0f;
        // About half the shots name a random living target; the rest, and all of them when nobody
        // else is alive, are misses.
        if (!targets.empty() && rng_() % 2 == 0) {
            c.Fire(targets[rng_() % targets.size()], static_cast<int>(rng_() % 2), 100, 25, x, 1.5f,
                   z, 355.0f, yaw, 0.0f);
        } else {
            c.FireMiss(x, 0.5f, z, 355.0f, yaw, 0.0f);
        }
        ++p.shots;
    }

    void Collect() {
        summary_.clients = options_.clients;
        double minRate = -1, sum = 0;
        int measured = 0;
        for (auto& p : players_) {
            summary_.shotsSent += p->shots;
            summary_.relaysReceived += p->relays;
            summary_.botShotsReceived += p->botShots;
            // The clients are still running here, so frames may keep arriving while the totals are
            // read.
            std::lock_guard lock(p->mutex);
            summary_.snapshots += p->snapshots;
            // A rate needs two snapshots and at least a second between them; other players are
            // left out of the minimum, the mean and the below-target count.
            if (p->running < 2) continue;
            const double span =
                std::chrono::duration<double>(p->lastRunning - p->firstRunning).count();
            if (span < 1.0) continue;
            // Intervals are counted, not snapshots: 101 snapshots over 10 s are 100 intervals, or
            // 10 per second.
            const double rate = static_cast<double>(p->running - 1) / span;
            ++measured;
            sum += rate;
            if (minRate < 0 || rate < minRate) minRate = rate;
            if (rate < kTargetSnapshotsPerSecond) ++summary_.playersBelowTarget;
        }
        // minRate is still -1 when no player could be measured, which is reported as 0.
        summary_.minSnapshotsPerSecond = std::max(0.0, minRate);
        summary_.meanSnapshotsPerSecond = measured ? sum / measured : 0;
    }

    LoadOptions options_;
    std::mt19937 rng_;
    std::vector<std::unique_ptr<LoadPlayer>> players_;
    LoadSummary summary_;
};

}  // namespace

LoadSummary RunLoad(const LoadOptions& options,
                    const std::function<void(const std::string&)>& progress) {
    Driver driver(options);
    return driver.Run(progress);
}

// Prefix "load" and player 12 give "load-12". Both sign-ins of a player use the same code, so it
// returns to the same account.
std::string AuthCode(const LoadOptions& options, int player) {
    return fmt::format("{}-{}", options.codePrefix, player);
}

// The highest index has the most digits: for 100 clients that is 99, not 100. Zero clients are
// treated like one.
std::size_t LongestAuthCode(const LoadOptions& options) {
    return AuthCode(options, std::max(options.clients - 1, 0)).size();
}

// The CPU share is CPU time over wall time: 30 s within 60 s prints 0.50, and several busy threads
// can take it above 1.
std::string FormatSummary(const LoadSummary& s) {
    std::string out = fmt::format(
        "clients:                 {}\n"
        "authentications:         {}\n"
        "matches:                 {}\n"
        "battles ended:           {}\n"
        "returned to the master:  {}\n"
        "snapshots received:      {}\n"
        "snapshots/s per player:  min {:.2f}, mean {:.2f} ({} below 9.5)\n"
        "shots sent:              {}\n"
        "shots relayed to us:     {}\n"
        "bot shots received:      {}\n"
        "unacknowledged requests: {}\n"
        "errors:                  {}\n"
        "wall time:               {:.1f} s\n"
        "loadgen CPU:             {:.1f} s ({:.2f} of a core)\n",
        s.clients, s.authentications, s.matches, s.battlesEnded, s.returned, s.snapshots,
        s.minSnapshotsPerSecond, s.meanSnapshotsPerSecond, s.playersBelowTarget, s.shotsSent,
        s.relaysReceived, s.botShotsReceived, s.unacknowledged, s.errors, s.wallSeconds,
        s.cpuSeconds, s.wallSeconds > 0 ? s.cpuSeconds / s.wallSeconds : 0);
    for (const std::string& e : s.errorSamples) out += "  " + e + "\n";
    return out;
}

// Lifts the soft limit to the hard one, which needs no privileges. This is best effort: on failure
// the old limit stays and the caller is not told. RunLoad does not call it.
void RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return;
    limit.rlim_cur = limit.rlim_max;
    setrlimit(RLIMIT_NOFILE, &limit);
}

}  // namespace longshot::loadgen
