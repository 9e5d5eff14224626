// The master's purchase path on one core: an authenticated player's exchange requests (crystals
// for dollars, each one applied) handed to the master one datagram at a time, with its accounts
// in a real SQLite file; every answer (acknowledgement, balances) goes to a hook that drops it.
// items_per_second is requests a second of CPU. On the development machine (taskset -c 3): 24 k
// (41 us each) with the account kept as the balances record and a purchase in two transactions,
// 50 k (20 us) with columns and the request and its answer in one.
#include <chrono>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <asio/io_context.hpp>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKETx.h"
#include "master/AccountStore.h"
#include "master/MasterServer.h"
#include "master/Sha256.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"

using namespace longshot;
using namespace longshot::server;
using namespace longshot::wake_code;

namespace {

// A request's data: its message id, then its arguments.
std::vector<std::uint8_t> WithId(std::uint32_t id, std::initializer_list<std::uint8_t> args) {
    std::vector<std::uint8_t> data;
    data.reserve(4 + args.size());
    for (int shift = 24; shift >= 0; shift -= 8)
        data.push_back(static_cast<std::uint8_t>(id >> shift));
    for (std::uint8_t a : args) data.push_back(a);
    return data;
}

void BM_Purchase(benchmark::State& state) {
    ContentRecords records;
    records.exchange.PriceCrystalUSD.push_back({1, 1});  // one crystal for one dollar
    const ContentRules rules(std::move(records));
    test::TempDir dir;
    ServerClock clock;
    AccountStore accounts(rules, clock);
    if (!accounts.Open(dir / "accounts.db").empty()) {
        state.SkipWithError("cannot open the accounts");
        return;
    }
    asio::io_context context;
    ServerOptions options;
    MasterServer master(context, options, rules, accounts, clock, 1);
    std::uint64_t sent = 0;
    master.SetSendHook([&](const asio::ip::udp::endpoint&, std::span<const std::uint8_t> out) {
        sent += out.size();
    });
    const asio::ip::udp::endpoint player{asio::ip::make_address_v4("10.0.0.1"), 40000};

    std::vector<std::uint8_t> auth = WithId(1, {'B', 'e', 'n', 'c', 'h'});
    auth.resize(4 + 16, 0);
    for (char c : std::string("bench-code")) auth.push_back(static_cast<std::uint8_t>(c));
    master.HandleDatagram(WAKETx::Frame(kAuth, auth), player);
    const auto account = accounts.FindOrCreate(Sha256Hex("bench-code"), "Bench");
    if (!account) {
        state.SkipWithError("no account");
        return;
    }
    accounts.Modify(account->id, [](Account& a) {
        a.crystals = kMax24;  // enough for every exchange of the run
        a.usd = 0;
        return true;
    });

    std::uint32_t id = 2;
    for (auto _ : state) master.HandleDatagram(WAKETx::Frame(kBuyUsd, WithId(id++, {0})), player);
    state.SetItemsProcessed(state.iterations());

    const auto after = accounts.Load(account->id);
    if (!after || after->usd != id - 2 || after->crystals + after->usd != kMax24)
        state.SkipWithError("an exchange was lost or applied twice");
    benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_Purchase)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    Logging::SetConsole(false);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
