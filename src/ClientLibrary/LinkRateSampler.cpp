/*
 * Turns a client's running traffic totals into per-second rates. Each reading copies the atomic
 * counters into plain numbers, joins a short history, and the rates come from that history's two
 * ends.
 */
#include "ClientLibrary/LinkRateSampler.h"

namespace longshot {
namespace {

bool AnyBelow(const LinkCounts& a, const LinkCounts& b) {
    return a.datagramsSent < b.datagramsSent || a.bytesSent < b.bytesSent ||
           a.datagramsReceived < b.datagramsReceived || a.bytesReceived < b.bytesReceived ||
           a.requestsRepeated < b.requestsRepeated || a.requestsDropped < b.requestsDropped;
}

}  // namespace

LinkCounts ReadLinkCounts(const ClientCounters& c) {
    constexpr auto relaxed = std::memory_order_relaxed;
    return {c.datagramsSent.load(relaxed),     c.bytesSent.load(relaxed),
            c.datagramsReceived.load(relaxed), c.bytesReceived.load(relaxed),
            c.requestsRepeated.load(relaxed),  c.requestsDropped.load(relaxed)};
}

void LinkRateSampler::Add(double seconds, const LinkCounts& counts) {
    // One smaller count is enough to restart, since differencing across the break would give
    // negative rates. Equal times or counts are kept.
    if (!readings_.empty() &&
        (seconds < readings_.back().seconds || AnyBelow(counts, readings_.back().counts)))
        readings_.clear();
    // With a window of 1 and readings at 0, 0.4 and 1.1, adding 1.5 drops 0, because 0.4 is
    // already a full window old. Two readings always survive, even after a long gap.
    readings_.push_back({seconds, counts});
    while (readings_.size() > 2 && readings_[1].seconds <= seconds - window_) readings_.pop_front();
}

LinkRates LinkRateSampler::Rates() const {
    if (readings_.size() < 2) return {};
    const Reading& from = readings_.front();
    const Reading& to = readings_.back();
    const double span = to.seconds - from.seconds;
    // Add accepts two readings with the same time, which would divide by zero here.
    if (span <= 0) return {};
    auto rate = [span](std::int64_t later, std::int64_t earlier) {
        return static_cast<double>(later - earlier) / span;
    };
    return {rate(to.counts.datagramsSent, from.counts.datagramsSent),
            rate(to.counts.bytesSent, from.counts.bytesSent),
            rate(to.counts.datagramsReceived, from.counts.datagramsReceived),
            rate(to.counts.bytesReceived, from.counts.bytesReceived),
            rate(to.counts.requestsRepeated, from.counts.requestsRepeated),
            rate(to.counts.requestsDropped, from.counts.requestsDropped)};
}

}  // namespace longshot
