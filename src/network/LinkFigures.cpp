/*
 * Turns the link's figures into text and judges whether they mean trouble. The one-line form joins
 * the same rows that the short form returns, so the two cannot disagree, and adds the kind of
 * server in front and the verdict at the end.
 */
#include "network/LinkFigures.h"

#include <fmt/format.h>

namespace longshot {
namespace {

std::string BytesRate(double bytes) {
    // Each limit is where rounding would reach 1000 of the smaller unit: 999.7 bytes shows as "1.0
    // kB/s", not "1000 B/s".
    if (bytes < 999.5) return fmt::format("{:.0f} B/s", bytes);
    if (bytes < 999.95e3) return fmt::format("{:.1f} kB/s", bytes / 1e3);
    return fmt::format("{:.1f} MB/s", bytes / 1e6);
}

}  // namespace

bool LinkInTrouble(const LinkFigures& figures) {
    // With no round trip measured yet, silence alone decides. Exactly 250 ms is not yet trouble.
    if (figures.roundTripMilliseconds && *figures.roundTripMilliseconds > kSlowRoundTripMilliseconds)
        return true;
    const double silence = figures.master ? figures.waitingSeconds : figures.silentSeconds;
    return silence >= kSilenceSeconds;
}

std::vector<std::string> LinkFigureRows(const LinkFigures& figures) {
    const LinkRates& rates = figures.perSecond;
    // A tenth of a millisecond below 10 ms: a near server would read 0 otherwise.
    const std::optional<double> ms = figures.roundTripMilliseconds;
    // From 9.95 up one decimal would round to "10.0", so 9.96 is shown as "10".
    const std::string roundTrip = !ms        ? std::string("--")
                                  : *ms < 9.95 ? fmt::format("{:.1f}", *ms)
                                               : fmt::format("{:.0f}", *ms);
    return {
        fmt::format("RTT {} ms  silent {:.1f} s", roundTrip, figures.silentSeconds),
        fmt::format("out {:.0f}/s  {}", rates.datagramsSent, BytesRate(rates.bytesSent)),
        fmt::format("in {:.0f}/s  {}", rates.datagramsReceived, BytesRate(rates.bytesReceived)),
        fmt::format("repeat {:.0f}/s  drop {:.0f}/s", rates.requestsRepeated,
                    rates.requestsDropped),
    };
}

std::string LinkFiguresLine(const LinkFigures& figures) {
    std::string line = figures.master ? "master" : "game server";
    for (const std::string& row : LinkFigureRows(figures)) line += ", " + row;
    if (LinkInTrouble(figures)) line += ", in trouble";
    return line;
}

}  // namespace longshot
