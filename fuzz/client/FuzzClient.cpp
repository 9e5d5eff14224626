// Arbitrary datagrams through the receive path of a Client: its decoder and parser, with the
// received-id window, the acknowledgements and the game-data callback behind them. Every input
// is handled twice, once by a client connected to a master and once by one connected to a game
// server. Both are offline (no socket, no timers): the game client's tick is run after each
// input so its acknowledgement queue does not grow without end.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include <asio/ip/udp.hpp>

#include "ClientLibrary/Client.h"
#include "platform/log/Logging.h"

namespace {

// Addresses nobody listens on: offline clients send nothing anyway.
constexpr char kMasterAddress[] = "127.0.0.38";
constexpr char kGameAddress[] = "127.0.0.39";

// Reads the whole frame buffer, so ASan sees any access past what the decoder owns.
unsigned gFrameSum = 0;

std::unique_ptr<longshot::Client> MakeClient(const char* address, bool master) {
    longshot::ClientOptions options;
    options.startNetwork = false;
    options.startTimers = false;
    auto client = std::make_unique<longshot::Client>(address, master ? 5000.0 : 100.0, master,
                                                     false, options);
    client->onReceiveGameData.Subscribe([](const longshot::WakeFrameBuffer& frame) {
        for (std::uint8_t b : frame) gFrameSum += b;
    });
    return client;
}

struct Clients {
    std::unique_ptr<longshot::Client> master = MakeClient(kMasterAddress, true);
    std::unique_ptr<longshot::Client> game = MakeClient(kGameAddress, false);
    asio::ip::udp::endpoint masterFrom{asio::ip::make_address_v4(kMasterAddress),
                                       longshot::kMasterServerPort};
    asio::ip::udp::endpoint gameFrom{asio::ip::make_address_v4(kGameAddress),
                                     longshot::kGameServerPort};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The parser's console lines would only slow the search; they are still formatted.
    static const bool quiet = (longshot::Logging::SetConsole(false), true);
    (void)quiet;
    static Clients clients;
    const std::span<const std::uint8_t> datagram(data, size);

    // A search pending, so that a match-found frame after an auth answer acts in full.
    clients.master->status.store(1, std::memory_order_release);
    clients.master->HandleDatagram(datagram, clients.masterFrom);

    clients.game->HandleDatagram(datagram, clients.gameFrom);
    clients.game->Tick();
    return 0;
}
