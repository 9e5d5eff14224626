// The master's datagram handling under libFuzzer. Each input is a run of records
//   [selector] [length] [length bytes]
// selector bits 0-1: the sender (0, 1: two clients' endpoints; 2: client 0's address from another
// port; 3 is kept for the check below); bit 2: an auth frame with id 1 and a good code goes first
// from that sender, so the bytes after it reach an accepted session; bits 4-7: the clock moves
// on by that many hours (stamina, the daily reward).
// After the run, a fourth sender that sent nothing must still be served: its auth gets its
// answer, whatever came from elsewhere.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include <asio/io_context.hpp>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKERx.h"
#include "ClientLibrary/WAKETx.h"
#include "master/MasterServer.h"
#include "platform/log/Logging.h"

using namespace longshot;
using namespace longshot::server;
using namespace longshot::wake_code;

namespace {

// Enough of a bundle for every request to reach its rules: prices, upgrade lines, leagues,
// offers and levels.
const ContentRules& Rules() {
    static const ContentRules rules = [] {
        ContentRecords r;
        for (int t = 0; t < 3; ++t)
            for (int g = 0; g < 7; ++g) {
                JsonWeapon& w = r.weapons[t][g].emplace();
                w.price = 500 * g;
                w.unlockLevel = g + 1;
                w.maximumWear = 100;
                w.UPDATE.LEVEL1.STOCK.priceUpdate = 100;
                w.UPDATE.LEVEL2.STOCK.priceUpdate = 200;
                w.UPDATE.LEVEL3.STOCK.priceUpdate = 5;
                w.UPDATE.LEVEL1.MAGAZINE.flNone = true;
            }
        for (int c = 0; c < 8; ++c) {
            JsonCamo& camo = r.camos[c].emplace();
            camo.price = c % 2 ? 800 : 0;
            camo.priceCrystal = c % 2 ? 0 : 20;
        }
        for (int k = 0; k < 9; ++k) r.leagues.LevelType.push_back({1, 10, 5, 50, 1 + 3 * k});
        for (int k = 0; k < 6; ++k) r.exchange.PriceCrystalUSD.push_back({1000 * (k + 1), 10 * (k + 1)});
        for (int k = 0; k < 50; ++k) r.levels.LevelXP.push_back({100 * (k + 1) * (k + 1), k + 2});
        return ContentRules(std::move(r));
    }();
    return rules;
}

asio::ip::udp::endpoint Sender(int k) {
    static const asio::ip::udp::endpoint senders[4] = {
        {asio::ip::make_address_v4("10.0.0.1"), 40000},
        {asio::ip::make_address_v4("10.0.0.2"), 40001},
        {asio::ip::make_address_v4("10.0.0.1"), 40002},  // client 0's address, another port
        {asio::ip::make_address_v4("10.9.9.9"), 41000},  // the one that must still be served
    };
    return senders[k & 3];
}

std::vector<std::uint8_t> Auth(const char* code) {
    std::vector<std::uint8_t> data = {0, 0, 0, 1, 'F', 'u', 'z', 'z'};
    data.resize(4 + 16, 0);
    for (const char* c = code; *c; ++c) data.push_back(static_cast<std::uint8_t>(*c));
    return WAKETx::Frame(kAuth, data);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    asio::io_context context;
    ServerOptions options;
    ServerClock clock;
    AccountStore accounts(Rules(), clock);
    if (!accounts.Open(":memory:").empty()) std::abort();
    MasterServer master(context, options, Rules(), accounts, clock, 1234);
    bool answeredLast = false;
    master.SetSendHook([&](const asio::ip::udp::endpoint& to, std::span<const std::uint8_t> out) {
        // Everything we send decodes cleanly, frame by frame.
        WAKERx decoder;
        bool answer = false;
        const auto result = decoder.DataReceived(out, [&](const WakeFrameBuffer& f) {
            if (f[0] == kAuthAnswer) answer = true;
            return true;
        });
        if (result.badCrcFrames || result.cutFrames || result.overflow || result.goodFrames == 0)
            std::abort();
        if (to == Sender(3)) answeredLast = answeredLast || answer;
    });

    std::size_t at = 0;
    std::vector<std::uint8_t> datagram;
    while (at + 2 <= size) {
        const std::uint8_t selector = data[at];
        const std::size_t length = std::min<std::size_t>(data[at + 1], size - at - 2);
        const int sender = (selector & 3) == 3 ? 0 : (selector & 3);
        if (selector >> 4) clock.Advance(std::chrono::hours(selector >> 4));
        datagram.clear();
        if (selector & 4) datagram = Auth(sender == 1 ? "code-b" : "code-a");
        datagram.insert(datagram.end(), data + at + 2, data + at + 2 + length);
        master.HandleDatagram(datagram, Sender(sender));
        at += 2 + length;
    }

    master.HandleDatagram(Auth("code-c"), Sender(3));
    if (!answeredLast) std::abort();
    // The lines this run logged go with it: a run that keeps memory makes libFuzzer look for
    // leaks after every run, which slows it a hundredfold.
    Logging::Memory().Clear();
    return 0;
}
