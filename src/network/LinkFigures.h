#pragma once
// The network's figures as a person reads them on the F3 overlay and in the automation's dump:
// the round trip to the server the client talks to, the traffic a second each way, the reliable
// requests repeated and dropped a second, and how long the server has been silent; and when
// they mean trouble, which draws them red.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "ClientLibrary/LinkRateSampler.h"

namespace longshot {

struct LinkFigures {
    bool master = true;  // the client talks to the master (false: a game server)
    // Smoothed over the last acknowledgements; none before this link's first.
    std::optional<double> roundTripMilliseconds;
    LinkRates perSecond;
    double silentSeconds = 0;  // since the last datagram from the server (or the switch to it)
    // How long requests have waited with nothing from the server: since the later of the last
    // datagram and the moment requests became pending; 0 while none is pending.
    double waitingSeconds = 0;
};

inline constexpr double kSlowRoundTripMilliseconds = 250;
// What the overlay and the dump show in place of the figures while there is no client.
inline constexpr const char* kNoNetworkText = "no network";
inline constexpr double kSilenceSeconds = 2;

// A round trip over 250 ms, or 2 s with nothing from the server. A game server sends the
// battle's state many times a second, so its silence is trouble at once; the master answers
// only what was asked (the keep-alive, every 5 s, gets no answer), so its silence is trouble
// only while requests wait for it.
bool LinkInTrouble(const LinkFigures& figures);

// The figures as short rows for the overlay's corner, top first:
//   "RTT 38 ms  silent 0.1 s", "out 10/s  620 B/s", "in 12/s  1.1 kB/s", "repeat 0/s  drop 0/s"
std::vector<std::string> LinkFigureRows(const LinkFigures& figures);

// The same figures on one line, for the dump: which server, the rows, and the trouble.
std::string LinkFiguresLine(const LinkFigures& figures);

}  // namespace longshot
