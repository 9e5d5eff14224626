/*
 * Gives tests a Client whose input is a function call: Receive hands a datagram to HandleDatagram
 * as if it came from the current server, or from a chosen sender. Effects are then read back from
 * three places: the captured callbacks, the transmit queue and the table of reliable requests. The
 * helpers take the client's own locks while reading the last two.
 */
#pragma once
// An offline Client (no socket, no timers) fed datagrams straight into its receive path, with
// every game-data callback captured.
#include <gtest/gtest.h>

#include <mutex>
#include <vector>

#include "ClientLibrary/Client.h"
#include "UdpPeer.h"

namespace longshot::test {

inline constexpr const char* kOfflineServer = "10.0.0.1";

class OfflineClient : public ::testing::Test {
protected:
    explicit OfflineClient(bool master = true)
        : client(kOfflineServer, 100, master, false, ClientOptions::Offline()) {
        // Keeps the code, N and the N data bytes; the rest of the frame buffer is not part of the
        // frame.
        client.onReceiveGameData.Subscribe([this](const WakeFrameBuffer& f) {
            std::lock_guard lock(mutex);
            callbacks.emplace_back(f.begin(), f.begin() + 2 + f[1]);
        });
    }

    // Worked out on each call, so the port follows the client when it moves from master to game
    // server.
    asio::ip::udp::endpoint Server() const {
        return {asio::ip::make_address_v4(kOfflineServer),
                client.isMasterConnect ? kMasterServerPort : kGameServerPort};
    }
    void Receive(const Bytes& datagram) { client.HandleDatagram(datagram, Server()); }
    void Receive(const Bytes& datagram, const asio::ip::udp::endpoint& from) {
        client.HandleDatagram(datagram, from);
    }

    // The encoded frames waiting in listTx, decoded.
    std::vector<Bytes> QueuedFrames() {
        std::lock_guard lock(client.thisLock);
        std::vector<Bytes> frames;
        for (const auto& f : client.listTx) {
            auto decoded = FramesOf(f);
            frames.insert(frames.end(), decoded.begin(), decoded.end());
        }
        return frames;
    }

    // The encoded request stored under `id`.
    Bytes EncodedRequest(std::int64_t id) {
        std::lock_guard lock(client.sendRUDPLock);
        const auto it = client.dictRUDP.find(id);
        return it == client.dictRUDP.end() ? Bytes{} : it->second.data;
    }

    Client client;
    std::mutex mutex;
    std::vector<Bytes> callbacks;
};

// The same fixture starting out connected to a game server.
class OfflineGameClient : public OfflineClient {
protected:
    OfflineGameClient() : OfflineClient(false) {}
};

}  // namespace longshot::test
