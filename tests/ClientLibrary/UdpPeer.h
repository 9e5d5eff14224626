#pragma once
// A real UDP peer for the client's tests: a socket bound to a loopback address of its own on the
// master's or a game server's port, with a thread that receives every datagram. Datagrams either
// queue up for Next() or go to a handler on the peer's thread.
#include <poll.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "platform/net/Udp.h"

namespace longshot::test {

using Bytes = std::vector<std::uint8_t>;

struct Datagram {
    Bytes bytes;
    asio::ip::udp::endpoint from;
};

class UdpPeer {
public:
    using Handler = std::function<void(const Datagram&)>;

    UdpPeer(const std::string& address, std::uint16_t port, Handler handler = {})
        : socket_(context_), handler_(std::move(handler)) {
        if (const auto ec = net::OpenBoundUdpSocket(socket_, address, port)) {
            throw std::runtime_error("test peer cannot bind " + address + ": " + ec.message());
        }
        socket_.non_blocking(true);
        thread_ = std::thread([this] { Run(); });
    }
    ~UdpPeer() {
        stop_ = true;
        thread_.join();
    }

    asio::ip::udp::endpoint endpoint() const { return socket_.local_endpoint(); }

    // Safe from any thread: a send on a UDP socket does not touch what the receive thread uses.
    void SendTo(const asio::ip::udp::endpoint& to, const Bytes& bytes) {
        std::lock_guard lock(sendMutex_);
        std::error_code ec;
        socket_.send_to(asio::buffer(bytes), to, 0, ec);
    }

    // The next queued datagram, or nothing after `timeout`.
    std::optional<Datagram> Next(std::chrono::milliseconds timeout = std::chrono::seconds(2)) {
        std::unique_lock lock(mutex_);
        if (!ready_.wait_for(lock, timeout, [this] { return !queue_.empty(); })) return std::nullopt;
        Datagram d = std::move(queue_.front());
        queue_.pop_front();
        return d;
    }

    // Drops what has queued up so far.
    void Clear() {
        std::lock_guard lock(mutex_);
        queue_.clear();
    }

private:
    void Run() {
        std::vector<std::uint8_t> buffer(65536);
        while (!stop_) {
            pollfd fd{socket_.native_handle(), POLLIN, 0};
            if (::poll(&fd, 1, 20) <= 0) continue;
            Datagram d;
            std::error_code ec;
            const std::size_t n = socket_.receive_from(asio::buffer(buffer), d.from, 0, ec);
            if (ec) continue;
            d.bytes.assign(buffer.begin(), buffer.begin() + n);
            if (handler_) {
                handler_(d);
            } else {
                std::lock_guard lock(mutex_);
                queue_.push_back(std::move(d));
                ready_.notify_all();
            }
        }
    }

    asio::io_context context_;
    asio::ip::udp::socket socket_;
    Handler handler_;
    std::mutex sendMutex_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Datagram> queue_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Every good frame of a datagram as code, N and data, after `skip` leading bytes (the port
// prefix of game datagrams).
inline std::vector<Bytes> FramesOf(const Bytes& datagram, std::size_t skip = 0) {
    std::vector<Bytes> frames;
    WAKERx rx;
    rx.DataReceived(std::span<const std::uint8_t>(datagram).subspan(std::min(skip, datagram.size())),
                    [&](const WakeFrameBuffer& f) {
                        frames.emplace_back(f.begin(), f.begin() + 2 + f[1]);
                    });
    return frames;
}

// A reliable frame as a server sends it: code, N = 4 + payload, the id, the payload.
inline Bytes ReliableFrame(std::uint8_t code, std::uint32_t id, const Bytes& payload = {}) {
    Bytes data{static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
               static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id)};
    data.insert(data.end(), payload.begin(), payload.end());
    return WAKETx::Frame(code, data);
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const auto& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

inline std::string Hex(const Bytes& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string s;
    for (auto b : bytes) {
        if (!s.empty()) s += ' ';
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

}  // namespace longshot::test
