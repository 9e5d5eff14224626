#pragma once
// The requests waiting in the static client's reliable table, oldest first, each decoded to its
// code, N and data: what the next tick would send.
#include <cstdint>
#include <mutex>
#include <vector>

#include "ClientLibrary/WAKERx.h"
#include "network/NetworkControl.h"

namespace longshot::test {

inline std::vector<std::vector<std::uint8_t>> QueuedRequests() {
    std::vector<std::vector<std::uint8_t>> out;
    Client& client = *NetworkControl::client;
    std::lock_guard lock(client.sendRUDPLock);
    for (const auto& [id, message] : client.dictRUDP) {
        WAKERx rx;
        rx.DataReceived(message.data, [&](const WakeFrameBuffer& f) {
            out.emplace_back(f.begin(), f.begin() + 2 + f[1]);
        });
    }
    return out;
}

}  // namespace longshot::test
