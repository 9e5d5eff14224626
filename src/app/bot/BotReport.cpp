/*
 * Formats the bot's report lines and reads the process's own resident memory from Linux's /proc.
 */
#include "app/bot/BotReport.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>

namespace longshot::bot {

std::string FormatBattleLine(const BattleLine& line) {
    return fmt::format(
        "bot battle {}: game type {}, shots {}, hits {}, kills {}, deaths {}, xp {}, dollars {}, "
        "seconds {:.1f}, memory {} KB",
        line.battle, line.gameType, line.shots, line.hits, line.kills, line.deaths, line.xp,
        line.dollars, line.seconds, line.memoryKiB);
}

std::string FormatDoneLine(int battles, const RequestCounts& requests) {
    return fmt::format("bot done: battles {}, requests sent {}, acknowledged {}, repeated {}",
                       battles, requests.sent, requests.acknowledged, requests.repeated);
}

std::optional<long> ResidentMemoryKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching back from position 0 can match only at the line's start, so this is a prefix
        // test. Extraction then skips the padding and stops before the unit: "VmRSS:   91234 kB"
        // gives 91234.
        if (line.rfind("VmRSS:", 0) != 0) continue;
        std::istringstream fields(line.substr(6));
        long kib = 0;
        if (fields >> kib) return kib;
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace longshot::bot
