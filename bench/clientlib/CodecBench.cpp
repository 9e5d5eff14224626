// Encoding and decoding one frame against the floor both share: the CRC-8's chain of dependent
// table lookups over the same unstuffed bytes. Compare each coder with Crc8 of the same payload
// size in the same run (targets: within 1.2x at 254 bytes, 2x at 20 bytes).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <random>
#include <span>
#include <vector>

#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "ClientLibrary/WakeCrc8.h"

namespace longshot {
namespace {

// The unencoded message (address 0, code 3, N, data): random data, so about one byte in 128
// needs stuffing, as in real snapshots.
std::vector<std::uint8_t> Message(int payload) {
    std::mt19937 random(1234);
    std::vector<std::uint8_t> message{0, 3, static_cast<std::uint8_t>(payload)};
    for (int i = 0; i < payload; ++i) message.push_back(static_cast<std::uint8_t>(random()));
    return message;
}

// What the CRC of a frame covers: the opening FEND, code, N and data.
std::vector<std::uint8_t> Summed(const std::vector<std::uint8_t>& message) {
    std::vector<std::uint8_t> bytes{wake::FEND};
    bytes.insert(bytes.end(), message.begin() + 1, message.end());
    return bytes;
}

void Crc8(benchmark::State& state) {
    const auto bytes = Summed(Message(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        benchmark::DoNotOptimize(bytes.data());
        std::uint8_t crc = WakeCrc8(kWakeCrc8Init, bytes);
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}

// The tick and the request builders' path: the frame stays in the encoder's buffer.
void Encode(benchmark::State& state) {
    const auto message = Message(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(message.data());
        WAKETx tx;
        auto frame = tx.Encode(message);
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.size()));
}

// The same with the returned copy of the frame (one allocation).
void EncodeToVector(benchmark::State& state) {
    const auto message = Message(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(message.data());
        WAKETx tx;
        auto frame = tx.DataTxPreparation(message);
        benchmark::DoNotOptimize(frame.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.size()));
}

// A fresh decoder per datagram, as the receive handler makes one, with a sink that reads the
// frame as a parser would.
void Decode(benchmark::State& state) {
    const auto message = Message(static_cast<int>(state.range(0)));
    const auto frame = WAKETx().DataTxPreparation(message);
    int frames = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(frame.data());
        WAKERx rx;
        rx.DataReceived(frame, [&frames](const WakeFrameBuffer& buffer) {
            frames += buffer[0];
            benchmark::DoNotOptimize(buffer.data());
        });
        benchmark::ClobberMemory();
    }
    if (frames != 3 * static_cast<int>(state.iterations())) state.SkipWithError("frame lost");
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(message.size()));
}

BENCHMARK(Crc8)->Arg(20)->Arg(254);
BENCHMARK(Encode)->Arg(20)->Arg(254);
BENCHMARK(EncodeToVector)->Arg(20)->Arg(254);
BENCHMARK(Decode)->Arg(20)->Arg(254);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
