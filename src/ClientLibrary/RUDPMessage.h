#pragma once
// One outgoing reliable message and its send schedule: out with the first tick after it was
// made, left out of the second, then out with every tick until the peer acknowledges it.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/net/MonotonicClock.h"

namespace longshot {

struct RUDPMessage {
    bool flFirstSend = false;        // included in a tick datagram once
    bool flPassSend = false;         // the one skipped tick after that has passed
    std::vector<std::uint8_t> data;  // the encoded frame, appended as it is
    // When its first copy left (a master-bound request leaves at once, before any tick): the
    // acknowledgement that ends it measures the round trip from here.
    std::optional<net::MonotonicClock::Clock::time_point> firstSentAt;

    explicit RUDPMessage(std::vector<std::uint8_t> _data) : data(std::move(_data)) {}

    // Applies one tick of the schedule; true when the frame goes into this tick's datagram.
    bool DueThisTick() {
        if (flPassSend || !flFirstSend) {
            flFirstSend = true;
            return true;
        }
        flPassSend = true;
        return false;
    }

    // The time of the copy leaving now, if it is the first.
    void Sent(net::MonotonicClock::Clock::time_point now) {
        if (!firstSentAt) firstSentAt = now;
    }
};

}  // namespace longshot
