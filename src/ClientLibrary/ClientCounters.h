#pragma once
// Named counters of one client, for tests, diagnostics, the soak's accounting and the network
// figures of the F3 overlay: what the receive path refused (each datagram or frame once, under
// the first reason that applies), the traffic each way, and how the reliable requests fared.
// The counts only grow; readers take differences over time. The last two fields are figures of
// the link to the current server and start again at each switch.
//
// Threads: the strand (receive path, sends, the tick, acknowledgements) and the main thread
// (request builders, switches) write; any thread reads. Writers use relaxed order: nothing else
// is published through these, and the hot paths stay one atomic add each.
#include <atomic>
#include <cstdint>

namespace longshot {

struct ClientCounters {
    // What the receive path refused.
    std::atomic<int> unknownSender{0};      // datagrams not from the current server's address and port
    std::atomic<int> badCrcFrames{0};       // complete frames whose CRC did not match
    std::atomic<int> cutFrames{0};          // frames cut short by a new FEND or the datagram's end
    std::atomic<int> oversizeFrames{0};     // frames declaring N = 255: the rest of the datagram dropped
    std::atomic<int> shortFrames{0};        // frames whose fields would lie past the frame buffer
    std::atomic<int> faults{0};             // datagrams whose handling ended on an unexpected fault
    std::atomic<int> droppedSends{0};       // sends of a client with no socket (offline, stopped) or no server address

    // The traffic: UDP payload bytes, without the IP and UDP headers. Sent counts the datagrams
    // whose send completed; received counts those from the current server (past the source
    // check), so a late datagram of the previous server is not the new one's traffic.
    std::atomic<std::int64_t> datagramsSent{0};
    std::atomic<std::int64_t> bytesSent{0};
    std::atomic<std::int64_t> datagramsReceived{0};
    std::atomic<std::int64_t> bytesReceived{0};

    // The reliable requests. A request is acknowledged once however many of its copies the
    // server acknowledges; so on a sound link sent = acknowledged + still pending + dropped.
    std::atomic<std::int64_t> requestsSent{0};          // requests numbered and kept for delivery
    std::atomic<std::int64_t> requestsAcknowledged{0};  // acknowledgements that ended a pending request
    std::atomic<std::int64_t> requestsRepeated{0};      // copies a tick sent again after its first one
    std::atomic<std::int64_t> requestsDropped{0};       // pending ones discarded unacknowledged: at a server switch or a stop

    // The link to the current server. Monotonic clock (steady_clock) nanoseconds of the last
    // datagram from it, read coarsely (a few milliseconds behind at most); a switch sets it to
    // the switch's time, so the silence of a new server is counted from when it could answer.
    std::atomic<std::int64_t> lastReceiveNanoseconds{0};
    // The round trip from a request's first send to the acknowledgement that ended it, in
    // microseconds, smoothed over the last few (each acknowledgement moves it an eighth of the
    // way, as TCP smooths its round trip); -1 until the first acknowledgement on this link.
    std::atomic<std::int64_t> roundTripMicroseconds{-1};
};

}  // namespace longshot
