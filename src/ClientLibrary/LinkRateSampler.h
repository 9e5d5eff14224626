#pragma once
// The per-second rates of a client's traffic. The counters only grow, so a rate is the
// difference of two readings over the time between them: the main thread reads the counters
// once a frame and differences the newest reading with the one a window (a second) before it.
// Main thread only (the readings are copies; the counters stay the client's).
#include <cstdint>
#include <deque>

#include "ClientLibrary/ClientCounters.h"

namespace longshot {

// One reading of the counters a rate is made of.
struct LinkCounts {
    std::int64_t datagramsSent = 0;
    std::int64_t bytesSent = 0;
    std::int64_t datagramsReceived = 0;
    std::int64_t bytesReceived = 0;
    std::int64_t requestsRepeated = 0;
    std::int64_t requestsDropped = 0;
};

LinkCounts ReadLinkCounts(const ClientCounters& counters);

// The same, a second.
struct LinkRates {
    double datagramsSent = 0;
    double bytesSent = 0;
    double datagramsReceived = 0;
    double bytesReceived = 0;
    double requestsRepeated = 0;
    double requestsDropped = 0;
};

class LinkRateSampler {
public:
    explicit LinkRateSampler(double windowSeconds = 1.0) : window_(windowSeconds) {}

    // A reading at `seconds` (any clock that does not go back). A count smaller than the last
    // reading's, or a time before it, is another client's or another clock's: the history
    // starts again from this reading.
    void Add(double seconds, const LinkCounts& counts);

    // Over the last window as of the newest reading; over what there is while the history is
    // shorter than the window, and zero before two readings.
    LinkRates Rates() const;

    void Clear() { readings_.clear(); }

private:
    struct Reading {
        double seconds;
        LinkCounts counts;
    };

    double window_;
    // The oldest is the newest one at least a window before the last (or the first of all).
    std::deque<Reading> readings_;
};

}  // namespace longshot
