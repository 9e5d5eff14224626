#include "network/NetworkFigures.h"

#include <algorithm>
#include <chrono>

#include "network/NetworkControl.h"
#include "platform/engine/Engine.h"

namespace longshot {
namespace {

double SecondsBetween(NetworkFigures::Clock::time_point from, NetworkFigures::Clock::time_point to) {
    return std::max(0.0, std::chrono::duration<double>(to - from).count());
}

}  // namespace

NetworkFigures::NetworkFigures(Engine& engine) {
    // The service lives as long as the engine and its hooks: nothing to remove.
    engine.AddHook(FramePoint::FrameEnd,
                   [this] { Sample(NetworkControl::client.get(), Clock::now()); });
}

void NetworkFigures::Sample(const Client* client, Clock::time_point now) {
    if (client != client_) {
        sampler_.Clear();
        pendingSince_.reset();
        client_ = client;
    }
    if (!client) {
        current_.reset();
        return;
    }
    constexpr auto relaxed = std::memory_order_relaxed;
    const ClientCounters& counters = client->counters;
    sampler_.Add(std::chrono::duration<double>(now.time_since_epoch()).count(),
                 ReadLinkCounts(counters));

    LinkFigures figures;
    figures.master = client->isMasterConnect.load(std::memory_order_acquire);
    if (const std::int64_t roundTrip = counters.roundTripMicroseconds.load(relaxed); roundTrip >= 0)
        figures.roundTripMilliseconds = static_cast<double>(roundTrip) / 1000.0;
    figures.perSecond = sampler_.Rates();
    const Clock::time_point lastReceive{
        std::chrono::nanoseconds(counters.lastReceiveNanoseconds.load(relaxed))};
    figures.silentSeconds = SecondsBetween(lastReceive, now);
    // The loads are not one reading: a request that ends between them can make the count one
    // off for a frame, and below zero is read as none.
    const std::int64_t ended = counters.requestsAcknowledged.load(relaxed) +
                               counters.requestsDropped.load(relaxed);
    const std::int64_t pending = counters.requestsSent.load(relaxed) - ended;
    if (pending > 0) {
        if (!pendingSince_) pendingSince_ = now;
        figures.waitingSeconds = SecondsBetween(std::max(*pendingSince_, lastReceive), now);
    } else {
        pendingSince_.reset();
    }
    current_ = figures;
}

}  // namespace longshot
