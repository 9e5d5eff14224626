#pragma once
// Named counters of what the receive path refused, for tests and diagnostics. Each datagram or
// frame is counted once under the first reason that applies.
#include <atomic>

namespace longshot {

struct ClientCounters {
    std::atomic<int> unknownSender{0};      // datagrams not from the current server's address and port
    std::atomic<int> badCrcFrames{0};       // complete frames whose CRC did not match
    std::atomic<int> cutFrames{0};          // frames cut short by a new FEND or the datagram's end
    std::atomic<int> oversizeFrames{0};     // frames declaring N = 255: the rest of the datagram dropped
    std::atomic<int> shortFrames{0};        // frames whose fields would lie past the frame buffer
    std::atomic<int> faults{0};             // datagrams whose handling ended on an unexpected fault
    std::atomic<int> droppedSends{0};       // sends of a client with no socket (offline, stopped) or no server address
};

}  // namespace longshot
