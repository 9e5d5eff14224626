#pragma once
// Helpers for driving GameRooms without a socket: frames as a client builds them, a recording
// sender whose datagrams are decoded again, a recording results sink.
#include <array>
#include <cstdint>
#include <initializer_list>
#include <mutex>
#include <vector>

#include <asio/ip/udp.hpp>

#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "common/BattleResult.h"

namespace longshot::test {

using Bytes = std::vector<std::uint8_t>;

// A reliable request: the id, then the arguments.
inline Bytes Reliable(std::uint8_t code, std::int64_t id,
                      std::initializer_list<std::uint8_t> args = {}) {
    Bytes data(4);
    WriteMessageId(std::span<std::uint8_t, 4>(data.data(), 4), id);
    data.insert(data.end(), args.begin(), args.end());
    return WAKETx::Frame(code, data);
}

inline Bytes Plain(std::uint8_t code, std::initializer_list<std::uint8_t> data = {}) {
    return WAKETx::Frame(code, Bytes(data));
}

// The frames of one datagram, each as its N + 2 bytes (code, N, data).
inline std::vector<Bytes> FramesOf(std::span<const std::uint8_t> datagram) {
    std::vector<Bytes> frames;
    WAKERx decoder;
    decoder.DataReceived(datagram, [&](const WakeFrameBuffer& f) {
        frames.emplace_back(f.begin(), f.begin() + 2 + f[1]);
    });
    return frames;
}

class RecordingSink : public server::BattleResultSink {
public:
    void ApplyBattleResult(const server::BattleResult& result) override {
        std::lock_guard lock(mutex_);
        results_.push_back(result);
    }
    std::vector<server::BattleResult> results() const {
        std::lock_guard lock(mutex_);
        return results_;
    }

private:
    mutable std::mutex mutex_;
    std::vector<server::BattleResult> results_;
};

// Snapshot block fields (frame-buffer positions counted from the block's start at 5 + 14 k).
struct Block {
    int slot, position, score, state, kills, deaths, hp, revenge;
};
inline Block BlockOf(const Bytes& snapshot, int k) {
    if (snapshot.size() < static_cast<std::size_t>(5 + 14 * (k + 1)))
        return Block{-1, -1, 0, -1, -1, -1, -1, -1};
    const std::uint8_t* b = snapshot.data() + 5 + 14 * k;
    return Block{b[0],  b[1], static_cast<std::int16_t>((b[2] << 8) | b[3]), b[4], b[10], b[11],
                 b[12], b[13]};
}

}  // namespace longshot::test
