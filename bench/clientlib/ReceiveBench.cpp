// The receive path: heap allocations per received datagram (target 0 for a snapshot in steady
// state) and the time from a datagram leaving a peer on loopback to the game-data callback
// (target p50 <= 150 us, p99 <= 300 us, one 20-byte datagram every 100 ms).
//
// Every operator new of the process is counted here, so the numbers cover the whole receive path
// (socket completion, decoder, parser, acknowledgement, callback) and nothing is left out by
// where it happens. Peers bind 127.0.0.30 and 127.0.0.31.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <thread>
#include <vector>

#include <asio/ip/udp.hpp>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/WAKETx.h"
#include "Percentiles.h"
#include "platform/log/Logging.h"
#include "platform/net/Udp.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

namespace {

std::atomic<long> gAllocations{0};

void* Allocate(std::size_t size) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t align) {
    gAllocations.fetch_add(1, std::memory_order_relaxed);
    const auto alignment = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(alignment, (size + alignment - 1) / alignment * alignment)) return p;
    throw std::bad_alloc();
}

}  // namespace

void* operator new(std::size_t size) { return Allocate(size); }
void* operator new[](std::size_t size) { return Allocate(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    try { return Allocate(size); } catch (...) { return nullptr; }
}
void* operator new(std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void* operator new[](std::size_t size, std::align_val_t align) { return AllocateAligned(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace longshot {
namespace {

using SteadyClock = std::chrono::steady_clock;

const std::string kAllocationPeer = TestAddress("127.0.0.30");
const std::string kLatencyPeer = TestAddress("127.0.0.31");
// A tick too slow to fire while allocations are counted: the tick builds a datagram each time.
constexpr double kNoTickMs = 3'600'000;

std::vector<std::uint8_t> Frame(std::uint8_t code, std::vector<std::uint8_t> data) {
    return WAKETx::Frame(code, data);
}

// A snapshot of five players, as a battle sends ten times a second (76 bytes of data).
std::vector<std::uint8_t> SnapshotDatagram() {
    std::vector<std::uint8_t> data{5, 0, 42};
    for (std::uint8_t p = 0; p < 5; ++p) {
        const std::uint8_t block[14] = {p, p, 0, 7, 1, 0x01, 0xf4, 0xff, 0x9c, 0, 3, 1, 100, 0};
        data.insert(data.end(), std::begin(block), std::end(block));
    }
    return Frame(3, data);
}

// A fire relay with message id `id`: reliable, so the client encodes an acknowledgement.
std::vector<std::uint8_t> FireRelayDatagram(std::uint32_t id) {
    return Frame(17, {static_cast<std::uint8_t>(id >> 24), static_cast<std::uint8_t>(id >> 16),
                      static_cast<std::uint8_t>(id >> 8), static_cast<std::uint8_t>(id), 1, 3, 1,
                      0x80, 0x96, 0x00, 0x19, 0x7f, 0xff, 0x8c, 0x9f, 0, 0, 0x23, 0x28});
}

// The server side: a socket on a loopback address of this program's, at the game-server port
// (the client takes datagrams only from its server's address and port).
struct Peer {
    asio::io_context context;
    asio::ip::udp::socket socket{context};
    asio::ip::udp::endpoint client;

    Peer(const std::string& address, const Client& target) {
        if (const auto ec = net::OpenBoundUdpSocket(socket, address, kGameServerPort)) {
            std::fprintf(stderr, "cannot bind %s:%u: %s\n", address.c_str(), kGameServerPort,
                         ec.message().c_str());
            std::exit(1);
        }
        client = asio::ip::udp::endpoint(asio::ip::make_address_v4("127.0.0.1"), target.LocalPort());
    }
    void Send(const std::vector<std::uint8_t>& datagram) {
        std::error_code ec;
        socket.send_to(asio::buffer(datagram), client, 0, ec);
    }
};

void WaitFor(const std::atomic<long>& counter, long value) {
    const auto give_up = SteadyClock::now() + std::chrono::seconds(5);
    while (counter.load(std::memory_order_acquire) < value && SteadyClock::now() < give_up) {
        std::this_thread::yield();
    }
}

// Straight into the receive path of an offline client: decoder, parser, callback.
void AllocationsPerDatagramOffline(benchmark::State& state, bool reliable) {
    ClientOptions options;
    options.startNetwork = false;
    Client client(kAllocationPeer, kNoTickMs, false, false, options);
    std::atomic<long> frames{0};
    client.onReceiveGameData.Subscribe([&frames](const WakeFrameBuffer&) { frames.fetch_add(1); });
    const asio::ip::udp::endpoint from(asio::ip::make_address_v4(kAllocationPeer), kGameServerPort);
    std::vector<std::vector<std::uint8_t>> datagrams;
    for (std::uint32_t id = 1; id <= 2000; ++id) {
        datagrams.push_back(reliable ? FireRelayDatagram(id) : SnapshotDatagram());
    }
    for (int i = 0; i < 1000; ++i) client.HandleDatagram(datagrams[i], from);  // warm up
    client.Tick();
    long allocations = 0, handled = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        for (int i = 1000; i < 2000; ++i) client.HandleDatagram(datagrams[i], from);
        allocations += gAllocations.load() - before;
        handled += 1000;
        state.PauseTiming();
        client.Tick();  // sends the queued acknowledgements (dropped: offline), empties the queue
        state.ResumeTiming();
    }
    state.counters["allocs_per_datagram"] = static_cast<double>(allocations) / handled;
}

void SnapshotAllocationsOffline(benchmark::State& state) { AllocationsPerDatagramOffline(state, false); }
void FireRelayAllocationsOffline(benchmark::State& state) { AllocationsPerDatagramOffline(state, true); }

// Through the real socket: the asynchronous receive and its completion on the runtime's workers.
void SnapshotAllocationsOverLoopback(benchmark::State& state) {
    Logging::SetConsole(false);
    Client client(kAllocationPeer, kNoTickMs, false, false);
    std::atomic<long> frames{0};
    client.onReceiveGameData.Subscribe(
        [&frames](const WakeFrameBuffer&) { frames.fetch_add(1, std::memory_order_release); });
    Peer peer(kAllocationPeer, client);
    const auto snapshot = SnapshotDatagram();
    long sent = 0;
    // Warm up: the first completions may set up the runtime's handler memory.
    for (int i = 0; i < 200; ++i) {
        peer.Send(snapshot);
        WaitFor(frames, ++sent);
    }
    long allocations = 0, counted = 0;
    for (auto _ : state) {
        const long before = gAllocations.load();
        for (int i = 0; i < 1000; ++i) {
            peer.Send(snapshot);
            WaitFor(frames, ++sent);  // one at a time, as a battle sends them
        }
        allocations += gAllocations.load() - before;
        counted += 1000;
    }
    if (frames.load() != sent) state.SkipWithError("snapshots lost on loopback");
    state.counters["allocs_per_datagram"] = static_cast<double>(allocations) / counted;
}

// One 20-byte datagram (a snapshot frame of 16 data bytes) every 100 ms to a client on its
// usual 100 ms game tick; the time from just before the peer's send to the callback's start.
void ReceiveToCallbackLatency(benchmark::State& state) {
    Logging::SetConsole(false);
    const int samples = static_cast<int>(state.range(0));
    Client client(kLatencyPeer, 100, false, false);
    std::atomic<long> frames{0};
    std::atomic<SteadyClock::rep> calledAt{0};
    client.onReceiveGameData.Subscribe([&](const WakeFrameBuffer&) {
        calledAt.store(SteadyClock::now().time_since_epoch().count(), std::memory_order_relaxed);
        frames.fetch_add(1, std::memory_order_release);
    });
    Peer peer(kLatencyPeer, client);
    const auto datagram = Frame(3, {1, 0, 42, 0, 1, 0, 7, 1, 0x01, 0xf4, 0xff, 0x9c, 0, 3, 1, 100});
    if (datagram.size() != 20) state.SkipWithError("the probe datagram is not 20 bytes");

    std::vector<double> micros;
    long sent = 0;
    for (auto _ : state) {
        auto next = SteadyClock::now();
        for (int i = 0; i < samples; ++i) {
            next += std::chrono::milliseconds(100);
            std::this_thread::sleep_until(next);
            const auto before = SteadyClock::now();
            peer.Send(datagram);
            WaitFor(frames, ++sent);
            if (frames.load() < sent) continue;  // lost: no sample
            const auto at = SteadyClock::time_point(SteadyClock::duration(calledAt.load()));
            micros.push_back(std::chrono::duration<double, std::micro>(at - before).count());
        }
    }
    state.counters["p50_us"] = bench::Percentile(micros, 50);
    state.counters["p99_us"] = bench::Percentile(micros, 99);
    state.counters["max_us"] = bench::Largest(micros);
    state.counters["lost"] = static_cast<double>(sent - static_cast<long>(micros.size()));
}

BENCHMARK(SnapshotAllocationsOffline)->Unit(benchmark::kMicrosecond);
BENCHMARK(FireRelayAllocationsOffline)->Unit(benchmark::kMicrosecond);
BENCHMARK(SnapshotAllocationsOverLoopback)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(ReceiveToCallbackLatency)->Arg(200)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
