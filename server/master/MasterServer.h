#pragma once
// The master server on UDP 4999 of the bind address: authentication, the balances frame, every
// request of the menus, the match search handed to the matchmaker, and the sessions the operator
// drops.
// One socket, one strand: every session and every send runs there.
#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <vector>

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>
#include <asio/steady_timer.hpp>
#include <asio/strand.hpp>

#include "ClientLibrary/WAKERx.h"
#include "common/ReliablePeer.h"
#include "common/ServerClock.h"
#include "common/ServerOptions.h"
#include "master/AccountStore.h"
#include "master/ContentRules.h"

namespace longshot::server {

class Matchmaker;
struct MatchFound;

// What the master has done so far (tests, status, the log).
struct MasterCounters {
    std::uint64_t datagramsIn = 0;
    std::uint64_t authentications = 0;  // auth requests answered
    std::uint64_t accepted = 0;         // ... with status 2
    std::uint64_t requestsApplied = 0;  // new requests handled (auth and search included)
    std::uint64_t repeatsIgnored = 0;   // repeated requests acknowledged, not applied again
    std::uint64_t matchesSent = 0;      // match-found frames made
    std::uint64_t shortFrames = 0;      // frames too short for what their code carries
    std::uint64_t waitingDropped = 0;   // sessions that never signed in, dropped to make room
    std::uint64_t sessionsRefused = 0;  // new senders turned away: every session signed in
    std::uint64_t unknownDisconnected = 0;  // requests of a session we do not know, told to sign in
    int sessions = 0;
    int authenticatedSessions = 0;
};

class MasterServer {
public:
    // The auth answer's statuses.
    static constexpr std::uint8_t kIdentityRefused = 0;
    static constexpr std::uint8_t kBlocked = 1;
    static constexpr std::uint8_t kAccepted = 2;
    static constexpr std::uint8_t kMaintenance = 3;

    MasterServer(asio::io_context& context, const ServerOptions& options, const ContentRules& rules,
                 AccountStore& accounts, const ServerClock& clock, std::uint16_t bundleVersion);
    ~MasterServer();
    MasterServer(const MasterServer&) = delete;
    MasterServer& operator=(const MasterServer&) = delete;

    // Where searches go; set before Start. Without one, a search is answered with balances only.
    void SetMatchmaker(Matchmaker* matchmaker);
    // Binds bindAddress:masterPort and starts receiving. Empty on success, else why not.
    std::string Start();
    // Logs where it listens; the whole server calls it once every part has started, so nothing
    // claims to listen before a refusal to start.
    void Announce() const;
    // Closes the socket and waits until no handler of ours runs. Safe twice.
    void Stop();

    // The matchmaker's callback, from any thread: the match-found frame for that human.
    void OnMatchFound(const MatchFound& match);
    // A battle was credited, or an operator changed the account (any thread): a connected
    // player gets fresh balances.
    void OnBattleCredited(std::int64_t accountId);

    // The operator's controls (OperatorVerbs), from any thread other than the master's own: the
    // players of these accounts, or every player, are sent a disconnect and their sessions
    // dropped. How many were.
    int DisconnectAccounts(const std::vector<std::int64_t>& accountIds);
    int DisconnectAll();
    MasterCounters Counters();
    // New request ids this account's clients had handled here, its sign-ins included (every
    // copy is acknowledged; only the first is counted). From any thread but the master's own.
    std::uint64_t RequestsAccepted(std::int64_t accountId);

    struct Session;

    using Endpoint = asio::ip::udp::endpoint;
    using SendHook = std::function<void(const Endpoint& to, std::span<const std::uint8_t>)>;
    // Drivers off the socket (the fuzz target): every datagram we would send goes to `hook`
    // instead, whether or not the master was started. Set before any datagram is handled.
    void SetSendHook(SendHook hook);
    // One datagram from `from`, as the socket hands it over. On the master's strand, or, off the
    // socket, on the one thread that drives a master never started.
    void HandleDatagram(std::span<const std::uint8_t> datagram, const Endpoint& from);

private:
    void StartReceive();
    bool HandleFrame(const Endpoint& from, Session& session, const WakeFrameBuffer& frame);
    void ApplyRequest(const Endpoint& from, Session& session, const WakeFrameBuffer& frame);
    void Authenticate(const Endpoint& from, Session& session, const WakeFrameBuffer& frame);
    void Search(const Endpoint& from, Session& session, std::uint8_t gameType);
    void SendAuthAnswer(const Endpoint& to, Session& session, std::uint8_t status);
    // The balances record as the account stands at `now` (its stamina settled first), and
    // whether it carries a daily reward to show; made inside the transaction that changed it.
    struct BalancesNow {
        BalancesRecord record{};
        bool reward = false;
    };
    static BalancesNow BalancesAt(Account& account, std::int64_t now);
    // Its own transaction, for a record no request changed; then the one below.
    void SendBalances(const Endpoint& to, Session& session);
    void SendBalances(const Endpoint& to, Session& session, const BalancesNow& balances);
    void SendMatchFound(const MatchFound& match);
    void SendDisconnect(const Endpoint& to);
    // A later sign-in took the account over from the session at `to`.
    void TellOpenedElsewhere(const Endpoint& to);
    int DropSessions(const std::vector<Endpoint>& targets);
    using SessionMap = std::map<Endpoint, std::unique_ptr<Session>>;
    // The bounds on sessions that have not signed in (MasterServer.cpp), before a new one joins.
    void MakeRoomForWaiting(const asio::ip::address& address);
    void DropOldestWaiting();
    void ForgetWaiting(const Endpoint& endpoint, Session& session);
    SessionMap::iterator EraseSession(SessionMap::iterator it);
    void Send(const Endpoint& to, std::vector<std::uint8_t> datagram);
    void Tick();
    void ScheduleTick();
    std::array<std::uint8_t, 2> PrefixFor(std::int64_t accountId);
    template <class F>
    auto OnStrand(F&& work) -> decltype(work());

    asio::io_context& context_;
    asio::strand<asio::io_context::executor_type> strand_;
    const ServerOptions& options_;
    const ContentRules& rules_;
    AccountStore& accounts_;
    const ServerClock& clock_;
    const std::uint16_t bundleVersion_;
    std::string requiredVersion_;
    Matchmaker* matchmaker_ = nullptr;
    SendHook sendHook_;

    asio::ip::udp::socket socket_;
    asio::steady_timer tick_;
    Endpoint sender_;
    std::array<std::uint8_t, 2048> buffer_{};
    bool running_ = false;              // strand only
    std::atomic<bool> started_{false};  // Start succeeded and Stop has not run

    SessionMap sessions_;
    std::map<std::int64_t, Endpoint> online_;  // authenticated account -> its session
    // The sessions that have not signed in, oldest first, and by their sender's address.
    std::map<std::uint64_t, Endpoint> waitingByAge_;
    std::map<asio::ip::address, std::set<std::uint64_t>> waitingByAddress_;
    std::uint64_t waitingCount_ = 0;
    std::map<std::int64_t, std::array<std::uint8_t, 2>> prefixes_;  // kept for the server's life
    std::uint32_t nextPrefix_ = 1;
    MasterCounters counters_;
    std::map<std::int64_t, std::uint64_t> requestsAccepted_;  // by account, for the server's life
};

}  // namespace longshot::server
