// The tick's period error over 100 ticks of 100 ms, on an idle machine and beside one busy
// thread (target p99 <= 0.5 ms and no drift). Measured twice: at the timer's handler, and where
// it matters, as the game-server datagrams arrive at a peer on loopback (127.0.0.32).
// Counters: the error of each period against 100 ms (p50, p99, largest) and the drift, how far
// the last tick lies from the first one plus 100 periods.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <thread>
#include <vector>

#include <asio/ip/udp.hpp>

#include "ClientLibrary/Client.h"
#include "Percentiles.h"
#include "platform/log/Logging.h"
#include "platform/net/NetRuntime.h"
#include "platform/net/RepeatingTimer.h"
#include "platform/net/Udp.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

namespace longshot {
namespace {

using SteadyClock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kPeriods = 100;
constexpr auto kPeriod = 100ms;
const std::string kPeer = TestAddress("127.0.0.32");

// A thread that spins for as long as it lives: the "one busy thread" of the target.
class BusyThread {
public:
    explicit BusyThread(bool on) {
        if (on) thread_ = std::thread([this] {
            unsigned long spins = 0;
            while (!stop_.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(++spins);
        });
    }
    ~BusyThread() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
    }

private:
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

void Report(benchmark::State& state, const std::vector<SteadyClock::time_point>& times) {
    if (times.size() != kPeriods + 1) {
        state.SkipWithError("ticks missing");
        return;
    }
    std::vector<double> errors;
    for (int i = 1; i <= kPeriods; ++i) {
        const double period = std::chrono::duration<double, std::milli>(times[i] - times[i - 1]).count();
        errors.push_back(std::abs(period - 100.0));
    }
    const double span = std::chrono::duration<double, std::milli>(times.back() - times.front()).count();
    state.counters["p50_err_ms"] = bench::Percentile(errors, 50);
    state.counters["p99_err_ms"] = bench::Percentile(errors, 99);
    state.counters["max_err_ms"] = bench::Largest(errors);
    state.counters["drift_ms"] = span - kPeriods * 100.0;
}

// The repeating timer alone, on its own runtime: when each run of the handler starts.
void TimerPeriodError(benchmark::State& state) {
    BusyThread busy(state.range(0) != 0);
    net::NetRuntime runtime;
    std::vector<SteadyClock::time_point> times;
    times.reserve(kPeriods + 1);
    for (auto _ : state) {
        std::promise<void> done;
        net::RepeatingTimer timer(runtime.context().get_executor());
        timer.Start(kPeriod, [&] {
            if (times.size() <= kPeriods) times.push_back(SteadyClock::now());
            if (times.size() == kPeriods + 1) done.set_value();
        });
        done.get_future().wait();
        timer.Stop();
    }
    Report(state, times);
}

// A Client on a game server with its 100 ms tick: when each tick datagram reaches the server.
void ClientTickArrivalError(benchmark::State& state) {
    BusyThread busy(state.range(0) != 0);
    Logging::SetConsole(false);
    asio::io_context context;
    asio::ip::udp::socket server(context);
    if (const auto ec = net::OpenBoundUdpSocket(server, kPeer, kGameServerPort)) {
        std::fprintf(stderr, "cannot bind %s:%u: %s\n", kPeer.c_str(), kGameServerPort, ec.message().c_str());
        std::exit(1);
    }
    std::vector<SteadyClock::time_point> times;
    times.reserve(kPeriods + 1);
    for (auto _ : state) {
        Client client(kPeer, 100, false, false);
        std::array<std::uint8_t, 1500> buffer;
        asio::ip::udp::endpoint from;
        while (times.size() <= kPeriods) {
            std::error_code ec;
            server.receive_from(asio::buffer(buffer), from, 0, ec);
            if (!ec) times.push_back(SteadyClock::now());
        }
        client.StopClient();
    }
    Report(state, times);
}

BENCHMARK(TimerPeriodError)->ArgName("busy")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ClientTickArrivalError)->ArgName("busy")->Arg(0)->Arg(1)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
