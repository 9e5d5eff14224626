// A stand-in for `longshot --bot` in the soak's own tests: one protocol-level player on the real
// ClientLibrary Client that signs in, searches, plays each battle to its end (a shot every few
// seconds, at a soldier in play or into the field), returns to the master and prints the bot's
// lines: one a battle with the xp and dollars the balances after it credit, and one at exit with
// the client's request counters. It takes the bot's flags it needs and ignores the others, so
// scripts/soak runs it as it runs the game. SIGINT or SIGTERM between battles ends it at once,
// during one after the battle's end, as the game's bot stops.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "ClientLibrary/Client.h"

namespace {

using namespace longshot;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

volatile std::sig_atomic_t stopAsked = 0;
void OnStopSignal(int) {
    stopAsked = 1;
}

struct Seen {
    std::mutex mutex;
    int authStatus = -1;
    int balances = 0;
    std::vector<std::uint8_t> lastBalances;  // record bytes 0..121
    std::vector<std::uint8_t> snapshot;

    void OnFrame(const WakeFrameBuffer& f) {
        std::lock_guard lock(mutex);
        if (f[0] == 15) authStatus = f[6];
        if (f[0] == 20) {
            ++balances;
            lastBalances.assign(f.begin() + 6, f.begin() + 128);
        }
        if (f[0] == 3) snapshot.assign(f.begin(), f.begin() + 2 + f[1]);
    }
};

long ResidentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    return 0;
}

template <class Pred>
bool WaitFor(Pred&& done, std::chrono::milliseconds limit) {
    const auto deadline = Clock::now() + limit;
    while (!done()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(5ms);
    }
    return true;
}

int Fail(const char* what) {
    std::fprintf(stderr, "stand-in bot: %s\n", what);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    std::map<std::string, std::string> flags;
    for (int i = 1; i < argc; ++i) {
        std::string flag = argv[i];
        if (flag.rfind("--", 0) != 0) continue;
        const bool valued = i + 1 < argc && std::strncmp(argv[i + 1], "--", 2) != 0;
        flags[flag] = valued ? argv[++i] : "";
    }
    const std::string master = flags.count("--master-host") ? flags["--master-host"] : "127.0.0.1";
    const std::string code = flags["--signin-code"], name = flags["--signin-name"];
    const int battles = flags.count("--bot-battles") ? std::stoi(flags["--bot-battles"]) : 0;
    const int gameType = flags.count("--bot-game-type") ? std::stoi(flags["--bot-game-type"]) : 0;
    if (code.empty() || name.empty()) return Fail("--signin-code and --signin-name are needed");
    std::signal(SIGINT, OnStopSignal);
    std::signal(SIGTERM, OnStopSignal);
    std::mt19937 rng(static_cast<std::uint32_t>(std::hash<std::string>{}(code)));

    Seen seen;
    Client client(master, 5000, true, false);
    client.onReceiveGameData.Subscribe([&](const WakeFrameBuffer& f) { seen.OnFrame(f); });
    auto signIn = [&] {
        int before;
        {
            std::lock_guard lock(seen.mutex);
            seen.authStatus = -1;
            before = seen.balances;
        }
        client.SendGoogleIdAuth(code, name);
        return WaitFor(
            [&] {
                std::lock_guard lock(seen.mutex);
                return seen.authStatus == 2 && seen.balances > before && client.flAuthDone;
            },
            20s);
    };
    if (!signIn()) return Fail("no sign-in");

    int played = 0;
    while (!stopAsked && (battles == 0 || played < battles)) {
        // A moment in the menu first, as a player reads the results before the next FIGHT: a
        // stop that follows a battle's line comes before the next search.
        if (played > 0) WaitFor([&] { return stopAsked != 0; }, 1500ms);
        if (stopAsked) break;
        const auto started = Clock::now();
        client.SearchGame(static_cast<std::uint8_t>(gameType));
        if (!WaitFor([&] { return client.status.load() == 2 || stopAsked; }, 60s))
            return Fail("no match");
        if (stopAsked) break;
        const int me = client.numberInRoom;
        {
            std::lock_guard lock(seen.mutex);
            seen.snapshot.clear();  // the last battle's final one
        }
        client.ConnectToServer(client.ipGameServer, 100, false);
        client.status = 3;
        client.SendCMDLevelLoadDone();
        int shots = 0, hits = 0, kills = 0, deaths = 0;
        auto nextShot = Clock::now() + 2s;
        for (;;) {
            std::vector<std::uint8_t> s;
            {
                std::lock_guard lock(seen.mutex);
                s = seen.snapshot;
            }
            const int players = s.size() >= 5 ? std::min<int>(s[2], (int(s.size()) - 5) / 14) : 0;
            bool alive = false;
            std::vector<int> targets;
            for (int k = 0; k < players; ++k) {
                const std::uint8_t* b = s.data() + 5 + 14 * k;
                if (b[0] == me) {
                    alive = b[4] == 1;
                    kills = b[10];
                    deaths = b[11];
                } else if (b[4] == 1) {
                    targets.push_back(b[1]);
                }
            }
            if (s.size() > 3 && s[3] != 0) break;  // the end flag
            if (alive && Clock::now() >= nextShot) {
                nextShot = Clock::now() + std::chrono::milliseconds(2000 + rng() % 2000);
                ++shots;
                if (!targets.empty() && rng() % 2 == 0) {
                    ++hits;
                    client.Fire(targets[rng() % targets.size()], 1, 100, 40, 0, 1, 0, 0, 0, 0);
                } else {
                    client.FireMiss(0, 0.5f, 0, 355, 0, 0);
                }
            }
            std::this_thread::sleep_for(20ms);
        }
        // The last shots' acknowledgements, as a player reading the final table gives them.
        WaitFor(
            [&] {
                std::lock_guard lock(client.sendRUDPLock);
                return client.dictRUDP.empty();
            },
            2s);
        client.ConnectToServer(master, 5000, true);
        client.status = 0;
        if (!signIn()) return Fail("no sign-in after the battle");
        std::vector<std::uint8_t> b;
        {
            std::lock_guard lock(seen.mutex);
            b = seen.lastBalances;
        }
        ++played;
        std::printf(
            "bot battle %d: game type %d, shots %d, hits %d, kills %d, deaths %d, xp %d, dollars "
            "%d, seconds %.1f, memory %ld KB\n",
            played, gameType, shots, hits, kills, deaths, (b[99] << 8) | b[100],
            (b[101] << 8) | b[102], std::chrono::duration<double>(Clock::now() - started).count(),
            ResidentKiB());
        std::fflush(stdout);
    }
    WaitFor(
        [&] {
            std::lock_guard lock(client.sendRUDPLock);
            return client.dictRUDP.empty();
        },
        2s);
    client.StopClient();
    std::printf("bot done: battles %d, requests sent %lld, acknowledged %lld, repeated %lld\n",
                played, static_cast<long long>(client.counters.requestsSent.load()),
                static_cast<long long>(client.counters.requestsAcknowledged.load()),
                static_cast<long long>(client.counters.requestsRepeated.load()));
    return 0;
}
