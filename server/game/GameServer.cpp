/*
 * Runs the battles on one UDP socket and one timer, both bound to a strand, so the matchmaker's
 * polling, the rooms and the sends need no locks among themselves. Start loads the levels, builds
 * the rooms, binds the socket and then arms a receive and a tick that each re-arm themselves until
 * Stop clears the running flag. Calls from other threads either post to the strand or, for the
 * counters, read a copy guarded by a mutex. Pending handlers share ownership of the
 * implementation, so it can outlive the GameServer object.
 */
#include "game/GameServer.h"

#include <sys/socket.h>

#include <future>
#include <mutex>

#include <asio/dispatch.hpp>
#include <asio/post.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>

#include "game/GameRooms.h"
#include "platform/log/Log.h"
#include "platform/net/Udp.h"

namespace longshot::server {

namespace {
// The battles keep their own 100 ms schedule; a finer tick spreads their sends over the period.
constexpr auto kServerTick = std::chrono::milliseconds(10);
// A thousand players send ten datagrams a second each; the default buffer holds ~250.
constexpr int kSocketBufferBytes = 8 << 20;
// Bounds the drain loop: one wakeup handles at most 257 datagrams, the awaited one and 256 more,
// before the tick on the same strand can have its turn.
constexpr int kDrainPerWakeup = 256;
}  // namespace

struct GameServer::Impl : std::enable_shared_from_this<GameServer::Impl> {
    asio::io_context& context;
    ServerOptions options;
    BattleResultSink& results;
    // Declared before the socket and the timer because both are constructed from it, and members
    // are initialised in declaration order.
    asio::strand<asio::io_context::executor_type> strand;
    asio::ip::udp::socket socket;
    asio::steady_timer timer;
    std::unique_ptr<Matchmaker> matchmaker;
    std::unique_ptr<GameRooms> rooms;
    // The sender and the buffer are shared by all receives. That works because one receive is
    // outstanding at a time and each datagram is handled before the next overwrites them.
    asio::ip::udp::endpoint from;
    std::array<std::uint8_t, 65536> buffer{};
    std::atomic<bool> running{false};  // set by Start, cleared on the strand by Stop
    mutable std::mutex countersMutex;
    GameCounters counters;  // copied from the rooms after each tick

    Impl(asio::io_context& c, const ServerOptions& o, BattleResultSink& r)
        : context(c),
          options(o),
          results(r),
          strand(asio::make_strand(c)),
          socket(strand),
          timer(strand) {}

    // Battles call this through the rooms' send callback. The error_code overload keeps a failed
    // send from throwing into the middle of a battle's tick.
    void Send(const asio::ip::udp::endpoint& to, std::span<const std::uint8_t> datagram) {
        std::error_code ec;
        socket.send_to(asio::buffer(datagram.data(), datagram.size()), to, 0,
                       ec);  // UDP: a full buffer drops
    }

    void Receive() {
        // The captured pointer keeps the socket, buffer and sender alive until the handler has
        // run.
        socket.async_receive_from(
            asio::buffer(buffer), from,
            [self = shared_from_this()](const std::error_code& ec, std::size_t size) {
                self->OnReceive(ec, size);
            });
    }

    void OnReceive(const std::error_code& ec, std::size_t size) {
        if (!running) return;
        if (!ec) {
            // One clock reading serves the whole batch.
            const auto now = std::chrono::steady_clock::now();
            rooms->OnDatagram(std::span(buffer.data(), size), from, now);
            // Take what else is queued without another trip through the reactor.
            for (int i = 0; i < kDrainPerWakeup; ++i) {
                std::error_code more;
                const std::size_t n = socket.receive_from(asio::buffer(buffer), from, 0, more);
                // With the socket non-blocking, an empty queue comes back as an error and ends the
                // loop; a blocking socket would stall the strand here, and the ticks with it.
                if (more) break;
                rooms->OnDatagram(std::span(buffer.data(), n), from, now);
            }
        } else if (ec == asio::error::operation_aborted) {
            return;
        }
        Receive();
    }

    // The timer is set again only after the work is done, so ticks never overlap and the real
    // period is 10 ms plus the time the tick took.
    void ScheduleTick() {
        timer.expires_after(kServerTick);
        timer.async_wait([self = shared_from_this()](const std::error_code& ec) {
            if (ec || !self->running) return;
            const auto now = std::chrono::steady_clock::now();
            // Polling comes first so that a room formed now gets its first battle tick in the same
            // pass.
            self->matchmaker->Poll(now);
            self->rooms->Tick(now);
            {
                // Readers on other threads get this copy, as old as the last tick, and do not
                // touch the rooms themselves.
                std::lock_guard lock(self->countersMutex);
                self->counters = self->rooms->counters();
            }
            self->ScheduleTick();
        });
    }
};

GameServer::GameServer(asio::io_context& context, const ServerOptions& options,
                       BattleResultSink& results)
    : impl_(std::make_shared<Impl>(context, options, results)) {
    // Loopback stands in when the bind address does not parse, since a constructor has no error to
    // return; Start then refuses that address.
    std::array<std::uint8_t, 4> address{127, 0, 0, 1};
    if (auto parsed = net::ParseIPv4(options.bindAddress)) {
        // Splits the address with the highest byte first: 0x7F000001 shifted by 24, 16, 8 and 0
        // gives 127, 0, 0, 1.
        for (int i = 0; i < 4; ++i) address[i] = static_cast<std::uint8_t>(*parsed >> (24 - 8 * i));
    }
    // The callbacks take a plain pointer because the implementation owns the matchmaker; a shared
    // one would form a cycle and it would not be freed.
    Impl* impl = impl_.get();
    impl_->matchmaker = std::make_unique<Matchmaker>(
        std::chrono::seconds(options.botWaitSeconds), address, [impl](const RoomPlan& room) {
            impl->rooms->AddRoom(room, std::chrono::steady_clock::now());
        });
    // Poll runs on our strand, after Start: the rooms are there.
    impl_->matchmaker->SetReleaseCallback(
        [impl](std::int64_t accountId) { impl->rooms->ReleaseAccount(accountId); });
}

GameServer::~GameServer() {
    Stop();
}

void GameServer::SetBotHitPercent(int percent) {
    // The rooms belong to the strand, so the change is posted there. Before Start or after Stop it
    // has no effect.
    asio::post(impl_->strand, [self = impl_, percent] {
        if (self->running && self->rooms) self->rooms->SetBotHitPercent(percent);
    });
}

Matchmaker& GameServer::matchmaker() {
    return *impl_->matchmaker;
}

GameCounters GameServer::Counters() const {
    std::lock_guard lock(impl_->countersMutex);
    return impl_->counters;
}

// Blocks the caller until the strand answers, for up to five seconds. Do not call it from the
// strand: it would wait for a handler that cannot run until it returns.
std::uint64_t GameServer::RequestsAccepted(std::int64_t accountId) const {
    if (!impl_->running) return 0;
    // Shared with the handler, which may still run after the wait below has given up and this call
    // has returned.
    auto answer = std::make_shared<std::promise<std::uint64_t>>();
    auto future = answer->get_future();
    asio::post(impl_->strand, [self = impl_, answer, accountId] {
        answer->set_value(self->running && self->rooms ? self->rooms->RequestsAccepted(accountId)
                                                       : 0);
    });
    // As Stop: a context nobody runs any more cannot take the post.
    if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) return 0;
    return future.get();
}

// Returns an empty string on success, else the reason. The running flag is set only after every
// check and the bind have passed.
std::string GameServer::Start() {
    Impl& impl = *impl_;
    if (impl.running) return "already running";
    BattleLevels levels;
    const auto levelsDir =
        impl.options.levelsDir.empty() ? DefaultBattleLevelsDirectory() : impl.options.levelsDir;
    if (std::string error = LoadBattleLevels(levelsDir, levels); !error.empty()) return error;
    // The same spawn positions apply whatever the battle's range, so each must exist in all three
    // levels. A level with 12 spots accepts 0 to 11.
    for (int position : impl.options.battleTuning.spawnPositions)
        for (int range = 0; range < 3; ++range)
            if (position < 0 || position >= static_cast<int>(levels[range].size()))
                return "spawn position " + std::to_string(position) + ": level " +
                       std::to_string(range) + " has firing positions 0 to " +
                       std::to_string(levels[range].size() - 1);
    if (!net::ParseIPv4(impl.options.bindAddress))
        return "not an IPv4 address: " + impl.options.bindAddress;
    // A battle length of zero or less becomes one second. The starting seed is fixed at 1, so the
    // battles of a run are seeded 1, 2, 3 in the order their rooms form.
    impl.rooms = std::make_unique<GameRooms>(
        std::move(levels), std::chrono::seconds(std::max(1, impl.options.battleSeconds)),
        [raw = impl_.get()](const asio::ip::udp::endpoint& to, std::span<const std::uint8_t> d) {
            raw->Send(to, d);
        },
        impl.results, 1, impl.options.battleTuning);
    if (std::error_code ec =
            net::OpenBoundUdpSocket(impl.socket, impl.options.bindAddress, impl.options.gamePort))
        return "game server: cannot bind " + impl.options.bindAddress + ":" +
               std::to_string(impl.options.gamePort) + ": " + ec.message();
    std::error_code ignored;
    impl.socket.set_option(asio::socket_base::receive_buffer_size(kSocketBufferBytes), ignored);
    asio::socket_base::receive_buffer_size granted;
    impl.socket.get_option(granted, ignored);
    if (granted.value() < kSocketBufferBytes) {
        // The system's cap (net.core.rmem_max) is lower; a privileged server may pass it.
        int bytes = kSocketBufferBytes;
        // The result is not checked: without the privilege the call fails and the server runs with
        // the size already granted.
        setsockopt(impl.socket.native_handle(), SOL_SOCKET, SO_RCVBUFFORCE, &bytes, sizeof bytes);
    }
    impl.socket.set_option(asio::socket_base::send_buffer_size(kSocketBufferBytes), ignored);
    // The drain loop and Send both rely on this to return at once and not wait on the socket.
    impl.socket.non_blocking(true, ignored);
    // Set before the first receive and tick are armed, because their handlers return without
    // re-arming when it is false.
    impl.running = true;
    asio::dispatch(impl.strand, [self = impl_] {
        self->Receive();
        self->ScheduleTick();
    });
    return {};
}

void GameServer::Announce() const {
    Debug::Log("Game server on {}:{}", impl_->options.bindAddress, impl_->options.gamePort);
}

// Waits for the strand to do the closing, so it must not be called from the strand itself.
// Repeated calls return at once.
void GameServer::Stop() {
    if (!impl_ || !impl_->running) return;
    // Cancelling the timer and closing the socket complete the pending operations with an error,
    // so their handlers end and drop their hold on the implementation.
    auto close = [self = impl_] {
        self->running = false;
        std::error_code ignored;
        self->timer.cancel();
        self->socket.close(ignored);
    };
    // A stopped context runs no handlers, so a post would only use up the full five-second wait.
    if (impl_->context.stopped()) {
        close();
        return;
    }
    auto done = std::make_shared<std::promise<void>>();
    auto future = done->get_future();
    asio::post(impl_->strand, [close, done] {
        close();
        done->set_value();
    });
    // A context nobody runs any more cannot take the post: close here then.
    if (future.wait_for(std::chrono::seconds(5)) != std::future_status::ready) close();
}

}  // namespace longshot::server
