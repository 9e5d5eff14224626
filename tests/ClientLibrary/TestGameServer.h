#pragma once
// A game server for the client's link tests, on a real UDP socket: it acknowledges and dedupes
// the client's requests by id as a server would, repeats its own fire relays until the client
// acknowledges them, may flood snapshots, and may lose, duplicate, reorder and delay datagrams
// each way. It counts what crossed its socket each way, before the faults on the way in and
// after them on the way out, for checking what the client counted.
#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <random>
#include <set>
#include <thread>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/ReceivedIdWindow.h"
#include "UdpPeer.h"

namespace longshot::test {

struct LinkFaults {
    double drop = 0;       // chance a datagram is lost, each way
    double duplicate = 0;  // chance it arrives twice
    double reorder = 0;    // chance it is held back and arrives after the next one
    std::chrono::microseconds delay{0};  // how late every datagram arrives, each way
};

// What crossed the server's socket: from the client as it was sent (before the link's faults),
// to the client as it left (after them).
struct LinkTraffic {
    std::int64_t datagramsIn = 0, bytesIn = 0;
    std::int64_t requestCopiesIn = 0;  // reliable request frames, every copy
    std::int64_t datagramsOut = 0, bytesOut = 0;
};

struct TestGameServerSetup {
    std::string address;
    LinkFaults faults;
    int relays = 0;                                     // fire relays to deliver, ids 1..relays
    int relaysInFlight = 10;                            // ids from the oldest unacknowledged (the window is 20)
    std::uint8_t marker = 0;                            // data byte 4 of its relays and snapshots
    std::chrono::microseconds tick{10000};              // how often pending relays are sent
    std::optional<std::chrono::microseconds> snapshots; // flood period, if any
    std::uint32_t seed = 1;
};

class TestGameServer {
public:
    explicit TestGameServer(TestGameServerSetup setup)
        : setup_(std::move(setup)),
          random_(setup_.seed),
          peer_(setup_.address, kGameServerPort, [this](const Datagram& d) { FromClient(d); }) {
        ticker_ = std::thread([this] { Run(); });
    }
    ~TestGameServer() {
        stop_ = true;
        ticker_.join();
    }

    // Where to send: the client's port on loopback.
    void ServeClient(std::uint16_t clientPort) {
        std::lock_guard lock(mutex_);
        client_ = asio::ip::udp::endpoint(asio::ip::make_address_v4("127.0.0.1"), clientPort);
    }

    // Ids of the client's requests as the server's application saw them, with their count.
    std::map<std::int64_t, int> Requests() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    bool AllRelaysAcknowledged() {
        std::lock_guard lock(mutex_);
        return nextRelay_ > setup_.relays && pending_.empty();
    }
    LinkTraffic Traffic() {
        std::lock_guard lock(mutex_);
        return traffic_;
    }

private:
    bool Chance(double p) {
        return std::uniform_real_distribution<double>(0, 1)(random_) < p;
    }

    // Applies the link's faults to one datagram going out or coming in (mutex_ held).
    template <typename Deliver>
    void OverLink(Bytes bytes, std::optional<Bytes>& held, Deliver&& arrive) {
        auto deliver = [&](const Bytes& b) {
            if (setup_.faults.delay.count() == 0) return arrive(b);
            delayed_.emplace(std::chrono::steady_clock::now() + setup_.faults.delay,
                             [arrive, b] { arrive(b); });
        };
        if (Chance(setup_.faults.drop)) return;
        if (!held && Chance(setup_.faults.reorder)) {
            held = std::move(bytes);
            return;
        }
        deliver(bytes);
        if (Chance(setup_.faults.duplicate)) deliver(bytes);
        if (held) {
            deliver(*held);
            held.reset();
        }
    }

    void Send(Bytes datagram) {
        if (!client_) return;
        OverLink(std::move(datagram), heldOut_, [this](const Bytes& b) {
            ++traffic_.datagramsOut;
            traffic_.bytesOut += static_cast<std::int64_t>(b.size());
            peer_.SendTo(*client_, b);
        });
    }

    void FromClient(const Datagram& d) {
        std::lock_guard lock(mutex_);
        ++traffic_.datagramsIn;
        traffic_.bytesIn += static_cast<std::int64_t>(d.bytes.size());
        for (const auto& frame : FramesOf(d.bytes, 2))
            if (IsRequest(frame)) ++traffic_.requestCopiesIn;
        OverLink(d.bytes, heldIn_, [this](const Bytes& b) { Handle(b); });
    }

    // Not the state frame, a ping or an acknowledgement.
    static bool IsRequest(const Bytes& frame) {
        const std::uint8_t code = frame[0];
        return code != 2 && code != 4 && code != 5 && code != 6 && frame.size() >= 6;
    }

    void Handle(const Bytes& datagram) {
        for (const auto& frame : FramesOf(datagram, 2)) {
            const std::uint8_t code = frame[0];
            if (code == 2 || code == 5 || code == 6 || frame.size() < 6) continue;
            const std::int64_t id = ReadMessageId(frame[2], frame[3], frame[4], frame[5]);
            if (code == 4) {
                pending_.erase(id);
                continue;
            }
            Send(WAKETx::Frame(4, Bytes(frame.begin() + 2, frame.begin() + 6)));
            if (window_.Accept(id)) ++requests_[id];
        }
    }

    void Run() {
        auto nextTick = std::chrono::steady_clock::now();
        auto nextSnapshot = nextTick;
        while (!stop_) {
            const auto now = std::chrono::steady_clock::now();
            {
                std::lock_guard lock(mutex_);
                while (!delayed_.empty() && delayed_.begin()->first <= now) {
                    auto arrive = std::move(delayed_.begin()->second);
                    delayed_.erase(delayed_.begin());
                    arrive();
                }
                if (now >= nextTick) {
                    nextTick += setup_.tick;
                    // From the oldest unacknowledged id to the next: inside the client's window.
                    auto span = [&] {
                        return pending_.empty() ? 0 : nextRelay_ - pending_.begin()->first;
                    };
                    while (nextRelay_ <= setup_.relays && span() < setup_.relaysInFlight) {
                        pending_[nextRelay_] = ReliableFrame(17, nextRelay_, Bytes(30, setup_.marker));
                        ++nextRelay_;
                    }
                    Bytes datagram;
                    for (const auto& [id, frame] : pending_) datagram = Concat({datagram, frame});
                    if (!datagram.empty()) Send(std::move(datagram));
                }
                if (setup_.snapshots && now >= nextSnapshot) {
                    nextSnapshot += *setup_.snapshots;
                    Send(WAKETx::Frame(3, Bytes(60, setup_.marker)));
                }
            }
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    TestGameServerSetup setup_;
    std::mutex mutex_;  // everything below, between the peer's thread and the ticker
    std::mt19937 random_;
    std::optional<asio::ip::udp::endpoint> client_;
    ReceivedIdWindow window_;
    std::map<std::int64_t, int> requests_;
    std::map<std::int64_t, Bytes> pending_;  // relays not yet acknowledged
    std::int64_t nextRelay_ = 1;
    std::optional<Bytes> heldOut_, heldIn_;
    std::multimap<std::chrono::steady_clock::time_point, std::function<void()>> delayed_;
    LinkTraffic traffic_;
    UdpPeer peer_;
    std::atomic<bool> stop_{false};
    std::thread ticker_;
};

}  // namespace longshot::test
