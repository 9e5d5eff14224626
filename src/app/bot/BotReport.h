#pragma once
// What a bot prints: one line a finished battle and one at exit, in a fixed shape that the soak
// and the tests parse.
#include <cstdint>
#include <optional>
#include <string>

namespace longshot::bot {

struct BattleLine {
    int battle = 0;  // counted from 1
    int gameType = 0;
    int shots = 0, hits = 0, kills = 0, deaths = 0;
    int xp = 0, dollars = 0;  // what the server credited, as the results showed it
    double seconds = 0;       // from the battle scene to the menu again
    long memoryKiB = 0;       // the process's resident set after the battle
};

// "bot battle 3: game type 4, shots 12, hits 3, kills 1, deaths 0, xp 150, dollars 420,
// seconds 151.2, memory 91234 KB"
std::string FormatBattleLine(const BattleLine& line);

struct RequestCounts {
    std::int64_t sent = 0, acknowledged = 0, repeated = 0;
};
// "bot done: battles 3, requests sent 57, acknowledged 57, repeated 4"
std::string FormatDoneLine(int battles, const RequestCounts& requests);

// VmRSS of /proc/self/status in KiB; nullopt where it cannot be read.
std::optional<long> ResidentMemoryKiB();

}  // namespace longshot::bot
