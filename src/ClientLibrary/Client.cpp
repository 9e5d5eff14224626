#include "ClientLibrary/Client.h"

#include <time.h>

#include <future>

#include <asio/bind_executor.hpp>
#include <asio/dispatch.hpp>
#include <asio/post.hpp>

#include "platform/log/Log.h"
#include "platform/net/MonotonicClock.h"
#include "platform/net/Udp.h"

namespace longshot {

// Counts one asynchronous operation from its start to the end of its completion handler (or to
// the handler's destruction, if the runtime goes first), so the destructor can wait for them.
class Client::OpGuard {
public:
    explicit OpGuard(Client* client) : client_(client) { client_->OpStarted(); }
    OpGuard(OpGuard&& other) noexcept : client_(std::exchange(other.client_, nullptr)) {}
    OpGuard(const OpGuard&) = delete;
    OpGuard& operator=(const OpGuard&) = delete;
    OpGuard& operator=(OpGuard&&) = delete;
    ~OpGuard() {
        if (client_) client_->OpDone();
    }

private:
    Client* client_;
};

namespace {

std::shared_ptr<net::NetRuntime> RuntimeOf(ClientOptions& options) {
    return options.runtime ? options.runtime : net::NetRuntime::Shared();
}

// The monotonic clock (steady_clock's) as of the kernel's last timer tick: a few milliseconds
// behind at most, and read in a few nanoseconds, where the exact clock would add a quarter to
// the receive path of a datagram. The silence it times is shown in tenths of a second.
std::int64_t CoarseNowNanoseconds() {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC_COARSE, &now);
    return std::int64_t{now.tv_sec} * 1'000'000'000 + now.tv_nsec;
}

// Each round trip moves the smoothed one an eighth of the way: one slow acknowledgement (a
// repeat after a loss) shows without a single one taking the figure over.
std::int64_t Smoothed(std::int64_t smoothed, std::int64_t sample) {
    return smoothed < 0 ? sample : smoothed + (sample - smoothed) / 8;
}

}  // namespace

Client::Client(std::string_view _ip, double _timeTickSend, bool _isMasterConnect,
               bool pingRequest, ClientOptions options)
    : runtime_(RuntimeOf(options)),
      strand_(asio::make_strand(runtime_->context())),
      udpClient(runtime_->context()),
      tickSendTimer(strand_),
      network_(options.startNetwork),
      timers_(options.startNetwork && options.startTimers),
      pingRequest_(pingRequest) {
    timeTickSend = _timeTickSend;
    SetServer(_ip, _isMasterConnect);
    counters.lastReceiveNanoseconds.store(CoarseNowNanoseconds(), std::memory_order_relaxed);
    udpState_.u = &udpClient;
    if (pingRequest) pingSendTimer = std::make_unique<net::RepeatingTimer>(strand_);
    if (!network_) return;

    if (const auto ec = net::OpenEphemeralUdpSocket(udpClient)) {
        Debug::LogError("UDP client: cannot open a socket: {}", ec.message());
        network_ = false;
        timers_ = false;
        return;
    }
    std::error_code ec;
    ipep = asio::ip::udp::endpoint(asio::ip::address_v4::any(), udpClient.local_endpoint(ec).port());
    RunOnStrand([this] {
        StartTimers(true, pingRequest_);
        StartReceive();
    });
}

Client::~Client() {
    StopClient();
    std::unique_lock lock(opsMutex_);
    opsDone_.wait(lock, [this] { return pendingOps_ == 0; });
}

template <typename F>
void Client::RunOnStrand(F&& work) {
    // A fault here must neither reach a worker thread nor leave the caller waiting for ever.
    auto guarded = [&] {
        try {
            work();
        } catch (const std::exception& e) {
            Debug::LogError("UDP client: {}", e.what());
        } catch (...) {
            Debug::LogError("UDP client: an unknown fault on the strand");
        }
    };
    if (!network_ || strand_.running_in_this_thread()) {
        guarded();
        return;
    }
    std::promise<void> done;
    asio::post(strand_, [&] {
        guarded();
        done.set_value();
    });
    done.get_future().wait();
}

void Client::SetServer(std::string_view address, bool master) {
    const auto parsed = net::ParseIPv4(address);
    if (!parsed) Debug::LogError("UDP client: \"{}\" is not an IPv4 address", address);
    isMasterConnect.store(master, std::memory_order_release);
    ip.store(parsed.value_or(0), std::memory_order_release);
}

std::string Client::IpText() const { return net::IPv4Text(ip.load(std::memory_order_acquire)); }

void Client::StartTimers(bool tick, bool ping) {
    if (!timers_ || stopped_) return;
    const auto period = std::chrono::duration_cast<std::chrono::nanoseconds>(
        std::chrono::duration<double, std::milli>(timeTickSend));
    if (tick) tickSendTimer.Start(period, [this] { Tick(); });
    if (ping && pingSendTimer) pingSendTimer->Start(std::chrono::seconds(1), [this] { Ping(); });
}

void Client::ConnectToServer(std::string_view _ip, double _timeTickSend, bool _isMasterConnect) {
    // On the strand, so no datagram of the old server is half handled while the state goes (an
    // auth answer parsed between a reset here and the switch would set flAuthDone again).
    RunOnStrand([&] {
        if (_isMasterConnect) flAuthDone.store(false, std::memory_order_release);
        DropPendingRequests();
        {
            std::lock_guard lock(sendRUDPLock);
            countRUDP = 0;
            counters.roundTripMicroseconds.store(-1, std::memory_order_relaxed);
        }
        counters.lastReceiveNanoseconds.store(CoarseNowNanoseconds(), std::memory_order_relaxed);
        {
            std::lock_guard lock(thisLock);
            listTx.clear();
        }
        {
            std::lock_guard lock(dictRUDPLock);
            dictWaitRUDP.clear();
            inputRUDPmax = -1;
        }
        tickSendTimer.Stop();
        timeTickSend = _timeTickSend;
        SetServer(_ip, _isMasterConnect);
        StartTimers(true, false);
    });
}

void Client::StopClient() {
    RunOnStrand([this] {
        if (stopped_.exchange(true)) return;
        tickSendTimer.Stop();
        if (pingSendTimer) pingSendTimer->Stop();
        // Nothing is sent after this: what is still pending will never be acknowledged.
        DropPendingRequests();
        std::error_code ignored;
        udpClient.close(ignored);  // ends the receive loop with operation_aborted
    });
}

void Client::DropPendingRequests() {
    std::lock_guard lock(sendRUDPLock);
    counters.requestsDropped.fetch_add(static_cast<std::int64_t>(dictRUDP.size()),
                                       std::memory_order_relaxed);
    dictRUDP.clear();
}

void Client::OpStarted() {
    std::lock_guard lock(opsMutex_);
    ++pendingOps_;
}

void Client::OpDone() {
    std::lock_guard lock(opsMutex_);
    if (--pendingOps_ == 0) opsDone_.notify_all();
}

void Client::StartReceive() {
    if (stopped_ || !udpClient.is_open()) return;
    udpClient.async_receive_from(
        asio::buffer(receiveBuffer_), udpState_.e,
        asio::bind_executor(strand_, [this, guard = OpGuard(this)](const std::error_code& ec,
                                                                   std::size_t size) {
            OnReceive(ec, size);
        }));
}

void Client::OnReceive(const std::error_code& ec, std::size_t size) {
    if (stopped_ || ec == asio::error::operation_aborted) return;
    if (!ec) {
        countReceive.fetch_add(1, std::memory_order_relaxed);
        HandleDatagram({receiveBuffer_.data(), size}, udpState_.e);
    }
    // Any other receive error (an ICMP report, a truncated datagram) ends that datagram only.
    StartReceive();
}

void Client::HandleDatagram(std::span<const std::uint8_t> datagram,
                            const asio::ip::udp::endpoint& from) {
    const bool master = isMasterConnect.load(std::memory_order_acquire);
    const auto address = from.address();
    // The current server's address and the port it listens on: the master and a game server can
    // share an address, and a late frame of one must not act on the connection to the other.
    if (!address.is_v4() || address.to_v4().to_uint() != ip.load(std::memory_order_acquire) ||
        from.port() != (master ? kMasterServerPort : kGameServerPort)) {
        counters.unknownSender.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    counters.datagramsReceived.fetch_add(1, std::memory_order_relaxed);
    counters.bytesReceived.fetch_add(static_cast<std::int64_t>(datagram.size()),
                                     std::memory_order_relaxed);
    counters.lastReceiveNanoseconds.store(CoarseNowNanoseconds(), std::memory_order_relaxed);
    try {
        WAKERx decoder(0, *this);
        const auto result = decoder.DataReceived(datagram);
        if (result.badCrcFrames) counters.badCrcFrames.fetch_add(result.badCrcFrames);
        if (result.cutFrames) counters.cutFrames.fetch_add(result.cutFrames);
        if (result.overflow) counters.oversizeFrames.fetch_add(1);
        if (result.stopped) counters.shortFrames.fetch_add(1);
    } catch (const std::exception& e) {
        counters.faults.fetch_add(1);
        droppedFrameLines.Error("fault", "UDP client: a datagram could not be handled: {}", e.what());
    } catch (...) {
        counters.faults.fetch_add(1);
        droppedFrameLines.Error("fault", "UDP client: a datagram could not be handled");
    }
}

void Client::SendMessage(std::uint32_t address, std::uint16_t port,
                         std::vector<std::uint8_t> message) {
    // Address 0 is what an unparseable server address leaves (logged when it was set): sent
    // there, a datagram would reach a service of this host instead of no server at all.
    if (!network_ || stopped_ || address == 0) {
        counters.droppedSends.fetch_add(1, std::memory_order_relaxed);
        return;
    }
    const asio::ip::udp::endpoint to(asio::ip::address_v4(address), port);
    asio::post(strand_, [this, to, message = std::move(message), guard = OpGuard(this)]() mutable {
        if (stopped_ || !udpClient.is_open()) return;
        const auto buffer = asio::buffer(message);  // the bytes live on the heap: a move keeps them
        udpClient.async_send_to(
            buffer, to,
            asio::bind_executor(strand_, [this, kept = std::move(message), g = std::move(guard)](
                                             const std::error_code& ec, std::size_t size) {
                if (ec) return;
                countSend.fetch_add(1, std::memory_order_relaxed);
                counters.datagramsSent.fetch_add(1, std::memory_order_relaxed);
                counters.bytesSent.fetch_add(static_cast<std::int64_t>(size),
                                             std::memory_order_relaxed);
            }));
    });
}

void Client::SendToMasterServerImmediately(std::span<const std::uint8_t> msg) {
    if (!isMasterConnect.load(std::memory_order_acquire)) return;
    SendMessage(ip.load(std::memory_order_acquire), kMasterServerPort, {msg.begin(), msg.end()});
}

void Client::AddToListTx(std::vector<std::uint8_t> _inputByte) {
    std::lock_guard lock(thisLock);
    listTx.push_back(std::move(_inputByte));
}

void Client::DeleteRUDP(std::int64_t id) {
    std::lock_guard lock(sendRUDPLock);
    // The server acknowledges every copy it gets: only the first ends the request.
    const auto pending = dictRUDP.find(id);
    if (pending == dictRUDP.end()) return;
    if (const auto sentAt = pending->second.firstSentAt) {
        const auto sample = std::chrono::duration_cast<std::chrono::microseconds>(
                                net::MonotonicClock::Now() - *sentAt)
                                .count();
        // Written only under sendRUDPLock: the read and the store cannot interleave.
        counters.roundTripMicroseconds.store(
            Smoothed(counters.roundTripMicroseconds.load(std::memory_order_relaxed), sample),
            std::memory_order_relaxed);
    }
    dictRUDP.erase(pending);
    counters.requestsAcknowledged.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace longshot
