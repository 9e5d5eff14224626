// The send loop: one datagram a tick with every due reliable message, the queued frames and the
// keep-alive (master) or the state frame (game server); and the ping probes.
#include <array>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKETx.h"
#include "ClientLibrary/WireCatalogue.h"
#include "platform/net/MonotonicClock.h"

namespace longshot {

using namespace wake_code;

namespace {

constexpr std::array<std::uint8_t, 4> kKeepAliveFrame{0xC0, 0x00, 0x00, 0xBE};

void Append(std::vector<std::uint8_t>& datagram, std::span<const std::uint8_t> frame) {
    datagram.insert(datagram.end(), frame.begin(), frame.end());
}

}  // namespace

// Reliable messages go first, then the queued frames, then the state frame, all joined into one
// datagram. Nothing here waits for an answer: an unacknowledged message stays in dictRUDP and is
// offered again next tick.
void Client::Tick() {
    ticksRun.fetch_add(1, std::memory_order_relaxed);
    // Read once, so the prefix and the port chosen below agree even if the connection changes
    // during the tick.
    const bool master = isMasterConnect.load(std::memory_order_acquire);
    const std::uint32_t address = ip.load(std::memory_order_acquire);
    std::vector<std::uint8_t> datagram;
    datagram.reserve(64);
    if (!master) {
        // These two bytes come from the master's auth answer and must lead the datagram, in this
        // order.
        datagram.push_back(masterOutPort[0].load(std::memory_order_relaxed));
        datagram.push_back(masterOutPort[1].load(std::memory_order_relaxed));
    }
    const std::size_t prefix = datagram.size();
    const auto now = net::MonotonicClock::Now();
    {
        std::lock_guard lock(sendRUDPLock);
        // Ascending id order: the map is ordered.
        for (auto& [id, message] : dictRUDP) {
            // Must be read before DueThisTick, which sets flFirstSend; afterwards a first copy
            // would count as a repeat. A new message goes out on tick 1 uncounted, skips tick 2,
            // and counts as repeated from tick 3.
            const bool first = !message.flFirstSend;
            if (!message.DueThisTick()) continue;
            Append(datagram, message.data);
            message.Sent(now);
            if (!first) counters.requestsRepeated.fetch_add(1, std::memory_order_relaxed);
        }
    }
    {
        // Taken after sendRUDPLock is released, so the two locks are never nested here. Queued
        // frames are cleared once copied, so unlike reliable ones they go out a single time.
        std::lock_guard lock(thisLock);
        for (const auto& frame : listTx) Append(datagram, frame);
        listTx.clear();
    }
    if (master) {
        if (datagram.size() == prefix) Append(datagram, kKeepAliveFrame);
        SendMessage(address, kMasterServerPort, std::move(datagram));
        return;
    }
    // The unencoded frame: address 0, then the frame buffer's layout. Angles go as their low
    // 16 bits.
    std::array<std::uint8_t, 3 + wire::state::kMessage.minLength> message{
        0, kState, wire::state::kMessage.minLength};
    // Catalogue positions count from the code byte, but this array has the address in front, so
    // the writer starts one byte in.
    wire::Writer state{std::span(message).subspan(1)};
    state.U(wire::state::angleHorizontal, static_cast<std::uint32_t>(angleHorizontal.load()));
    state.U(wire::state::angleVertical, static_cast<std::uint32_t>(angleVertical.load()));
    state.U(wire::state::binoculars, flBinoculars.load() ? 1 : 0);
    WAKETx tx;
    Append(datagram, tx.Encode(message));
    SendMessage(address, kGameServerPort, std::move(datagram));
}

void Client::Ping() {
    const bool master = isMasterConnect.load(std::memory_order_acquire);
    const std::uint32_t address = ip.load(std::memory_order_acquire);
    auto probe = [&](std::uint8_t code, std::atomic<float>& sentAt) {
        std::vector<std::uint8_t> datagram;
        if (!master) {
            datagram.push_back(masterOutPort[0].load(std::memory_order_relaxed));
            datagram.push_back(masterOutPort[1].load(std::memory_order_relaxed));
        }
        Append(datagram, WAKETx::Frame(code, {}));
        // Stored before sending, because the parser subtracts it when the answer arrives; a quick
        // answer would otherwise be timed from the previous probe.
        sentAt.store(net::MonotonicClock::Seconds());
        SendMessage(address, master ? kMasterServerPort : kGameServerPort, std::move(datagram));
    };
    probe(kPingBuf, timeStartBuf);
    probe(kPingNoBuf, timeStartNoBuf);
}

}  // namespace longshot
