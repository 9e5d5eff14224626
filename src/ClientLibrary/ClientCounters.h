#pragma once
// Named counters of one client, for tests, diagnostics and the soak's accounting: what the
// receive path refused (each datagram or frame once, under the first reason that applies) and
// how the reliable requests fared. Every field only grows; readers take differences over time.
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

    // The reliable requests. A request is acknowledged once however many of its copies the
    // server acknowledges; so on a sound link sent = acknowledged + still pending + dropped.
    std::atomic<std::int64_t> requestsSent{0};          // requests numbered and kept for delivery
    std::atomic<std::int64_t> requestsAcknowledged{0};  // acknowledgements that ended a pending request
    std::atomic<std::int64_t> requestsRepeated{0};      // copies a tick sent again after its first one
};

}  // namespace longshot
