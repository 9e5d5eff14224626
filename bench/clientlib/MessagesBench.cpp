// Building requests and parsing received frames, the work the message catalogue does on each
// side of the codec: a shot and an upgrade purchase numbered, written, encoded and kept (removed
// again so the table stays small), and a match-found and an auth answer parsed on an offline
// client.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/WAKETx.h"

namespace longshot {
namespace {

constexpr const char* kServer = "10.0.0.1";

void BuildFire(benchmark::State& state) {
    Client client(kServer, 100, false, false, ClientOptions::Offline());
    std::int64_t id = 0;
    for (auto _ : state) {
        client.Fire(2, 1, 80, 120, -12.5f, 3.25f, 250.75f, 12.5f, 359.99f, 0.5f);
        client.DeleteRUDP(++id);
    }
}

void BuildUpgrade(benchmark::State& state) {
    Client client(kServer, 100, false, false, ClientOptions::Offline());
    std::int64_t id = 0;
    for (auto _ : state) {
        client.SendCMDBuyUppgradeWeapon(1, 6, 4, 3);
        client.DeleteRUDP(++id);
    }
}

std::vector<std::uint8_t> Datagram(std::uint8_t code, std::vector<std::uint8_t> data) {
    return WAKETx::Frame(code, data);
}

void ParseMatchFound(benchmark::State& state) {
    Client client(kServer, 5000, true, false, ClientOptions::Offline());
    client.flAuthDone = true;
    std::vector<std::uint8_t> data{0, 0, 0, 1, 10, 0, 0, 7, 3};
    for (int i = 0; i < 80; ++i) data.push_back(static_cast<std::uint8_t>('A' + i % 26));
    data.resize(117, 5);
    const auto datagram = Datagram(9, data);
    const asio::ip::udp::endpoint from(asio::ip::make_address_v4(kServer), kMasterServerPort);
    for (auto _ : state) {
        client.status.store(1);
        client.HandleDatagram(datagram, from);
        benchmark::DoNotOptimize(client.numberInRoom.load());
    }
}

void ParseAuthAnswer(benchmark::State& state) {
    Client client(kServer, 5000, true, false, ClientOptions::Offline());
    std::vector<std::uint8_t> data{0,    0, 0,   1,   2,   0xFA, 0xD8, 0x40,
                                   0x01, 5, '2', '.', '5', '.',  '1'};
    const auto datagram = Datagram(15, data);
    const asio::ip::udp::endpoint from(asio::ip::make_address_v4(kServer), kMasterServerPort);
    for (auto _ : state) {
        client.HandleDatagram(datagram, from);
        benchmark::DoNotOptimize(client.masterOutPort[0].load());
    }
}

BENCHMARK(BuildFire);
BENCHMARK(BuildUpgrade);
BENCHMARK(ParseMatchFound);
BENCHMARK(ParseAuthAnswer);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
