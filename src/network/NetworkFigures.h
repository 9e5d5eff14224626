#pragma once
// The current client's network figures, read once a frame at its end: an engine service that
// the window's F3 overlay and the automation's dump show. Made on first use (the window session
// and the app make it at their start); from then on it reads the client every frame, so the
// rates cover a whole second whenever they are looked at. Main thread only.
#include <optional>

#include "ClientLibrary/LinkRateSampler.h"
#include "network/LinkFigures.h"
#include "platform/net/MonotonicClock.h"

namespace longshot {

class Client;
class Engine;

class NetworkFigures {
public:
    using Clock = net::MonotonicClock::Clock;

    explicit NetworkFigures(Engine& engine);
    NetworkFigures() = default;  // no hook: the caller samples (tests)

    // As of the last reading; none without a client (before the network is made, after quit).
    const std::optional<LinkFigures>& current() const { return current_; }

    // One reading of `client` (null: none) at `now`, as the frame hook takes it.
    void Sample(const Client* client, Clock::time_point now);

private:
    const Client* client_ = nullptr;  // whose counters the history holds
    LinkRateSampler sampler_;
    std::optional<Clock::time_point> pendingSince_;  // requests have been pending since then
    std::optional<LinkFigures> current_;
};

}  // namespace longshot
