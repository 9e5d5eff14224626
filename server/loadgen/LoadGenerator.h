#pragma once
// The load generator: N headless players in one process, each a real ClientLibrary Client that
// authenticates at the master, searches, plays its battle (state frames every tick, shots now and
// then) and returns to the master. Their ticks are spread over the 100 ms period so the server
// sees an even stream rather than bursts.
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace longshot::loadgen {

struct LoadOptions {
    std::string server =
        "127.0.0.1";  // the master's address (the game server comes with the match)
    int clients = 1000;
    std::chrono::seconds duration{60};             // players still in battle at the end leave then
    std::chrono::milliseconds startSpread{2000};   // players start evenly over this span
    std::chrono::milliseconds shotInterval{3000};  // a player fires about this often
    // Blocks of five consecutive players share a game type. New accounts may only play game type
    // 0 (the others unlock with levels), so the default keeps everyone there.
    int gameTypes = 1;
    std::string codePrefix = "loadgen";  // auth codes are this, "-" and the player's number
};

struct LoadSummary {
    int clients = 0;
    int authentications = 0;  // accepted auth answers (both visits to the master)
    int matches = 0;          // match-found frames acted on
    int battlesEnded = 0;     // end flags seen
    int returned = 0;         // back at the master with fresh balances after the battle
    std::uint64_t snapshots = 0;
    double minSnapshotsPerSecond = 0;  // over the players that played, from first snapshot to end
    double meanSnapshotsPerSecond = 0;
    int playersBelowTarget = 0;  // below 9.5 snapshots a second
    std::uint64_t shotsSent = 0;
    std::uint64_t relaysReceived = 0;  // other players' shots, as fire relay frames
    std::uint64_t botShotsReceived = 0;
    std::uint64_t unacknowledged = 0;  // our reliable requests still pending when we left
    int errors = 0;
    std::vector<std::string> errorSamples;  // the first few, for the report
    double wallSeconds = 0;
    double cpuSeconds = 0;  // this process, user + system
};

// Runs the load to the end of `options.duration` (or until every player has returned) and
// returns what happened. `progress` gets a line now and then.
LoadSummary RunLoad(const LoadOptions& options,
                    const std::function<void(const std::string&)>& progress = {});

// The auth code a player signs in with, and the longest of a run's codes.
std::string AuthCode(const LoadOptions& options, int player);
std::size_t LongestAuthCode(const LoadOptions& options);

std::string FormatSummary(const LoadSummary& summary);

// Raises this process's open-file limit to its hard limit (each player has a socket).
void RaiseOpenFileLimit();

}  // namespace longshot::loadgen
