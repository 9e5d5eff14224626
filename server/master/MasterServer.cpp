#include "master/MasterServer.h"

#include <algorithm>

#include <asio/post.hpp>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKETx.h"
#include "ClientLibrary/WireCatalogue.h"
#include "game/Matchmaker.h"
#include "master/AccountRules.h"
#include "master/GameConstants.h"
#include "master/Sha256.h"
#include "menu/content/GameType.h"
#include "platform/log/Log.h"
#include "platform/net/Udp.h"

namespace longshot::server {

using namespace wake_code;

namespace {

constexpr auto kTickPeriod = std::chrono::milliseconds(250);
// Clients keep the master alive every 5 s; a session silent this long has gone to a battle or away.
constexpr auto kSessionIdle = std::chrono::seconds(30);
constexpr std::size_t kMaxSessions = 20000;
// Sessions that have not signed in (yet) are a sender's word only: a session is made by any good
// frame, a keep-alive included. These bounds keep them from filling the table; a player signs in
// with the first datagram he sends, so a real sign-in is such a session for one round trip at
// most. One address carries a household or a NAT of several players, never thousands.
constexpr std::size_t kMaxWaitingPerAddress = 64;
constexpr std::size_t kMaxWaiting = 2000;
constexpr std::size_t kMaxAuthCode = 235;

// N each master request needs, as the catalogue declares it; -1 for a frame that is not one. An
// auth too short for its name field is answered with a refusal by Authenticate, so only its id is
// required here.
int RequiredLength(std::uint8_t code) {
    const wire::Message* request = wire::FindRequest(wire::Server::Master, code);
    if (!request) return -1;
    if (code == kAuth) return static_cast<int>(wire::LengthThrough(wire::kMessageId));
    return static_cast<int>(request->minLength);
}

// Display names reach logs, other players' screens and the admin channel: printable ASCII only.
std::string CleanName(const std::uint8_t* bytes, std::size_t size) {
    std::string name;
    for (std::size_t i = 0; i < size && bytes[i] != 0; ++i)
        name.push_back(bytes[i] >= 0x20 && bytes[i] < 0x7F ? static_cast<char>(bytes[i]) : '?');
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name.empty() ? "Player" : name;
}

// An auth code is what the sign-in hands over: printable ASCII without spaces.
bool WellFormedCode(std::string_view code) {
    if (code.empty() || code.size() > kMaxAuthCode) return false;
    return std::all_of(code.begin(), code.end(), [](char c) { return c > 0x20 && c < 0x7F; });
}

std::string EndpointText(const asio::ip::udp::endpoint& e) {
    return e.address().to_string() + ":" + std::to_string(e.port());
}

}  // namespace

struct MasterServer::Session {
    ReliablePeer peer;
    std::int64_t accountId = 0;  // 0 until an auth was accepted
    std::chrono::steady_clock::time_point lastHeard;
    std::int64_t rewardFrameId = 0;  // the balances frame that carries the daily reward to show
    bool sentToBattle = false;  // a match-found frame went out: the client's next id 1 reconnects
    std::vector<std::uint8_t> firstAuth;  // the auth frame (code, N, data) this session began with
    bool authSeen = false;  // it has asked to sign in: its requests wait for the answer
    bool unknown = false;   // a request came first: a client of a master before us, told so
    std::uint64_t waitingSince = 0;  // its place among the sessions not signed in; 0: not one
};

MasterServer::MasterServer(asio::io_context& context, const ServerOptions& options,
                           const ContentRules& rules, AccountStore& accounts,
                           const ServerClock& clock, std::uint16_t bundleVersion)
    : context_(context),
      strand_(asio::make_strand(context)),
      options_(options),
      rules_(rules),
      accounts_(accounts),
      clock_(clock),
      bundleVersion_(bundleVersion),
      requiredVersion_(options.requiredVersion.empty() ? DefaultRequiredVersion()
                                                       : options.requiredVersion),
      socket_(strand_),
      tick_(strand_) {
    if (requiredVersion_.size() > 244) requiredVersion_.resize(244);
}

MasterServer::~MasterServer() {
    Stop();
}

void MasterServer::SetMatchmaker(Matchmaker* matchmaker) {
    matchmaker_ = matchmaker;
}

template <class F>
auto MasterServer::OnStrand(F&& work) -> decltype(work()) {
    using R = decltype(work());
    if (strand_.running_in_this_thread()) return work();
    std::packaged_task<R()> task(std::forward<F>(work));
    auto result = task.get_future();
    asio::post(strand_, [&task] { task(); });
    return result.get();
}

std::string MasterServer::Start() {
    std::string error = OnStrand([this]() -> std::string {
        if (running_) return "master: already running";
        if (auto ec = net::OpenBoundUdpSocket(socket_, options_.bindAddress, options_.masterPort))
            return "master: cannot bind " + options_.bindAddress + ":" +
                   std::to_string(options_.masterPort) + ": " + ec.message();
        // Bursts of clients (the load run) must not overflow the default receive buffer.
        std::error_code ignored;
        socket_.set_option(asio::socket_base::receive_buffer_size(4 << 20), ignored);
        running_ = true;
        StartReceive();
        ScheduleTick();
        return {};
    });
    if (error.empty()) started_ = true;
    return error;
}

void MasterServer::Announce() const {
    Debug::Log("Master listening on {}:{} (bundle version {}, required version {}{})",
               options_.bindAddress, options_.masterPort, bundleVersion_, requiredVersion_,
               options_.maintenance ? ", maintenance" : "");
}

void MasterServer::Stop() {
    // After Stop the owner may stop the context; nothing may wait on the strand then.
    if (!started_.exchange(false)) return;
    OnStrand([this] {
        if (!running_) return;
        running_ = false;
        std::error_code ignored;
        tick_.cancel();
        socket_.close(ignored);
        sessions_.clear();
        online_.clear();
        waitingByAge_.clear();
        waitingByAddress_.clear();
    });
}

void MasterServer::StartReceive() {
    socket_.async_receive_from(asio::buffer(buffer_), sender_,
                               [this](const std::error_code& ec, std::size_t size) {
                                   if (!running_ || ec == asio::error::operation_aborted) return;
                                   if (!ec) HandleDatagram({buffer_.data(), size}, sender_);
                                   StartReceive();
                               });
}

void MasterServer::SetSendHook(SendHook hook) {
    sendHook_ = std::move(hook);
}

void MasterServer::HandleDatagram(std::span<const std::uint8_t> datagram, const Endpoint& from) {
    ++counters_.datagramsIn;
    auto it = sessions_.find(from);
    // A sender becomes a session only once it has sent a good frame: garbage from many
    // addresses cannot fill the table.
    std::unique_ptr<Session> fresh;
    if (it == sessions_.end()) {
        // A full table of signed-in players is the one reason to turn a newcomer away.
        if (sessions_.size() >= kMaxSessions && waitingByAge_.empty()) {
            ++counters_.sessionsRefused;
            return;
        }
        fresh = std::make_unique<Session>();
    }
    Session& session = fresh ? *fresh : *it->second;
    WAKERx decoder;
    const WakeDecodeResult result = decoder.DataReceived(
        datagram, [&](const WakeFrameBuffer& frame) { return HandleFrame(from, session, frame); });
    if (session.unknown) {
        if (!fresh) EraseSession(it);
        return;
    }
    if (result.goodFrames == 0) return;
    session.lastHeard = std::chrono::steady_clock::now();
    const bool waiting = session.accountId == 0;
    if (!waiting && session.waitingSince != 0) ForgetWaiting(from, session);
    if (!fresh) return;
    if (waiting) MakeRoomForWaiting(from.address());
    if (sessions_.size() >= kMaxSessions) DropOldestWaiting();
    if (waiting) {
        session.waitingSince = ++waitingCount_;
        waitingByAge_.emplace(session.waitingSince, from);
        waitingByAddress_[from.address()].insert(session.waitingSince);
    }
    sessions_.emplace(from, std::move(fresh));
}

void MasterServer::MakeRoomForWaiting(const asio::ip::address& address) {
    // The oldest go first: a sender that is still there repeats and is a session again, while
    // one that flooded us has moved on to other ports long ago.
    if (auto mine = waitingByAddress_.find(address);
        mine != waitingByAddress_.end() && mine->second.size() >= kMaxWaitingPerAddress) {
        ++counters_.waitingDropped;
        EraseSession(sessions_.find(waitingByAge_.at(*mine->second.begin())));
    }
    if (waitingByAge_.size() >= kMaxWaiting) DropOldestWaiting();
}

void MasterServer::DropOldestWaiting() {
    if (waitingByAge_.empty()) return;
    ++counters_.waitingDropped;
    EraseSession(sessions_.find(waitingByAge_.begin()->second));
}

void MasterServer::ForgetWaiting(const Endpoint& endpoint, Session& session) {
    if (session.waitingSince == 0) return;
    waitingByAge_.erase(session.waitingSince);
    if (auto mine = waitingByAddress_.find(endpoint.address()); mine != waitingByAddress_.end()) {
        mine->second.erase(session.waitingSince);
        if (mine->second.empty()) waitingByAddress_.erase(mine);
    }
    session.waitingSince = 0;
}

MasterServer::SessionMap::iterator MasterServer::EraseSession(SessionMap::iterator it) {
    if (it == sessions_.end()) return it;
    ForgetWaiting(it->first, *it->second);
    return sessions_.erase(it);
}

bool MasterServer::HandleFrame(const Endpoint& from, Session& session,
                               const WakeFrameBuffer& frame) {
    const wire::Reader in(frame);
    const auto code = static_cast<std::uint8_t>(in.U(wire::kCode));
    const int n = static_cast<int>(in.U(wire::kLength));
    switch (code) {
        case kKeepAlive:
            return true;
        case kAck: {
            if (n < static_cast<int>(wire::ack::kToServer.minLength)) break;
            const std::int64_t id = in.I(wire::kMessageId);
            session.peer.Acknowledge(id);
            if (id == session.rewardFrameId && session.accountId != 0) {
                // The reward day reached the client: it is shown once, so later records say 0.
                session.rewardFrameId = 0;
                accounts_.Modify(session.accountId, [](Account& a) {
                    a.typeReward = 0;
                    return true;
                });
            }
            return true;
        }
        case kPingBuf:
        case kPingNoBuf: {
            const std::uint8_t which = code == kPingBuf ? 1 : 0;
            Send(from, WAKETx::Frame(kPingAnswer, std::span<const std::uint8_t>(&which, 1)));
            return true;
        }
        default:
            break;
    }
    if (code == kAck) {
        ++counters_.shortFrames;
        return false;
    }
    const int required = RequiredLength(code);
    if (required < 0) return true;  // a game-server frame or an unknown code: ignored
    if (n < required) {
        ++counters_.shortFrames;
        return false;  // ends the handling of this datagram
    }
    if (code == kAuth) {
        const std::int64_t id = in.I(wire::kMessageId);
        // Our own rule for telling a new connection from a repeat. The client repeats its auth
        // (id 1) every master tick until we acknowledge it, while its ids 2.. follow, so an auth
        // with id 1 after later ids is, by itself, just a repeat whose acknowledgement was lost.
        // The client restarts its ids at 1 (ConnectToServer) only when it comes back from a
        // battle; a disconnect or a block drops our session, so that return starts from scratch
        // anyway. So id 1 starts the session again only after we sent this session into a battle
        // and only when the window has seen id 1 already (an unseen id 1 is new in any case).
        // A repeat that was under way as the match was sent and lands after it resets the session
        // early; the client is at the game server then, and when it returns our repeated auth
        // answer and balances reach its new connection, so nothing is applied twice either way.
        // Repeats of a refused auth (accountId 0) are repeats like any other: not applied again.
        // A repeat carries the very bytes of the first auth (the client encodes a request once),
        // so an id 1 with other bytes is another client that was given the same address and
        // port (a restarted app behind the same NAT mapping, or a reused ephemeral port).
        const std::size_t length = std::size_t{2} + n;
        const bool sameAuth =
            session.firstAuth.size() == length &&
            std::equal(session.firstAuth.begin(), session.firstAuth.end(), frame.begin());
        if (id == 1 && session.peer.HasAccepted(1) && (session.sentToBattle || !sameAuth)) {
            if (session.accountId != 0) {
                online_.erase(session.accountId);
                if (matchmaker_) matchmaker_->Cancel(session.accountId);
            }
            const std::uint64_t waitingSince = session.waitingSince;
            session = Session{};
            session.waitingSince = waitingSince;
            session.lastHeard = std::chrono::steady_clock::now();
        }
        if (id == 1 && !session.peer.HasAccepted(1))
            session.firstAuth.assign(frame.begin(), frame.begin() + length);
        session.authSeen = true;
    } else if (session.accountId == 0 && !session.authSeen) {
        // A request before any sign-in: its client signed in with a master before us (we were
        // restarted, or dropped the session). Left unanswered it would repeat for good; the
        // disconnect makes it connect afresh and sign in, and the request is not applied.
        ++counters_.unknownDisconnected;
        Debug::Log("Request {} from {}, who has not signed in: told to sign in again", code,
                   EndpointText(from));
        SendDisconnect(from);
        session.unknown = true;
        return false;
    } else if (session.accountId == 0) {
        // Nothing is applied before an accepted auth; left unacknowledged, the client repeats
        // the request until its auth is through, and then it counts.
        return true;
    }
    std::vector<std::uint8_t> ack;
    const bool fresh = session.peer.AcceptIncoming(frame, ack);
    Send(from, std::move(ack));
    if (!fresh) {
        ++counters_.repeatsIgnored;
        return true;
    }
    ++counters_.requestsApplied;
    ApplyRequest(from, session, frame);
    // After it: a sign-in names its account only as it is applied. A refused one belongs to no
    // account and is not counted.
    if (session.accountId != 0) ++requestsAccepted_[session.accountId];
    return true;
}

void MasterServer::ApplyRequest(const Endpoint& from, Session& session,
                                const WakeFrameBuffer& frame) {
    const wire::Reader in(frame);
    const auto code = static_cast<std::uint8_t>(in.U(wire::kCode));
    if (code == kAuth) return Authenticate(from, session, frame);
    if (session.accountId == 0) return;  // nothing but an auth before an accepted auth
    auto arg = [&](wire::Field f) { return static_cast<std::uint8_t>(in.U(f)); };
    if (code == kSearch) return Search(from, session, arg(wire::search::typeGame));
    const std::int64_t now = clock_.NowSeconds();
    Outcome outcome = Outcome::Applied;
    BalancesNow balances;
    // The request and the balances that answer it in one transaction: what the player is told
    // is what was stored.
    auto after = accounts_.Modify(session.accountId, [&](Account& a) {
        switch (code) {
            case kBuyWeapon:
                outcome = BuyWeapon(a, rules_, arg(wire::buy_weapon::type),
                                    arg(wire::buy_weapon::weapon));
                break;
            case kEquipWeapon:
                outcome =
                    EquipWeapon(a, arg(wire::equip_weapon::type), arg(wire::equip_weapon::weapon));
                break;
            case kBuyCamo:
                outcome = RentCamo(a, rules_, arg(wire::buy_camo::camo));
                break;
            case kEquipCamo:
                outcome = EquipCamo(a, arg(wire::equip_camo::camo));
                break;
            case kBuyUpgrade:
                outcome =
                    BuyUpgrade(a, rules_, arg(wire::buy_upgrade::type), arg(wire::buy_upgrade::gun),
                               arg(wire::buy_upgrade::upgrade), arg(wire::buy_upgrade::level));
                break;
            case kRepair:
                outcome = RepairWeapon(a, rules_, arg(wire::repair::type), arg(wire::repair::gun));
                break;
            case kBuySkill:
                outcome = BuySkill(a, arg(wire::buy_skill::skill));
                break;
            case kStamina:
                outcome = StaminaAction(a, arg(wire::stamina::type), now);
                break;
            case kBuyUsd:
                outcome = ExchangeCrystals(a, rules_, arg(wire::buy_usd::type));
                break;
            default:
                break;  // kGetBalances
        }
        balances = BalancesAt(a, now);
        return true;
    });
    if (!after) return;
    if (code != kGetBalances && outcome != Outcome::Applied)
        Debug::Log("Request {} of account {}: {}", code, session.accountId, OutcomeText(outcome));
    // Refused or not, the client learns the state from the balances that follow.
    SendBalances(from, session, balances);
}

void MasterServer::Authenticate(const Endpoint& from, Session& session,
                                const WakeFrameBuffer& frame) {
    ++counters_.authentications;
    const wire::Reader in(frame);
    const int n = static_cast<int>(in.U(wire::kLength));
    const int nameThrough = static_cast<int>(wire::auth::kMessage.minLength);
    const auto nameField = in.Bytes(wire::auth::userName);
    const std::string name =
        n >= nameThrough ? CleanName(nameField.data(), nameField.size()) : std::string("Player");
    const auto codeField =
        in.Bytes(wire::auth::authId.First(static_cast<std::size_t>(std::max(n - nameThrough, 0))));
    const std::string_view code(reinterpret_cast<const char*>(codeField.data()), codeField.size());
    std::uint8_t status = kAccepted;
    std::optional<Account> account;
    BalancesNow balances;
    if (options_.maintenance) {
        status = kMaintenance;
    } else if (n < 20 || !WellFormedCode(code)) {
        status = kIdentityRefused;
    } else {
        const std::int64_t now = clock_.NowSeconds();
        const std::int64_t day = clock_.Day();
        // The account, its stamina and daily reward, and the balances that follow the answer in
        // one transaction.
        account = accounts_.FindOrCreate(Sha256Hex(code), name, [&](Account& a) {
            if (a.blocked) return false;
            SettleStamina(a, now);
            if (GrantDailyReward(a, day))
                Debug::Log("Daily reward day {} for account {}", int{a.typeReward}, a.id);
            balances = BalancesAt(a, now);
            return true;
        });
        if (!account)
            status = kIdentityRefused;
        else if (account->blocked)
            status = kBlocked;
    }
    // One line per authentication; the code never appears, only the account it maps to.
    Debug::Log("Auth from {}: \"{}\" account {} status {}", EndpointText(from), name,
               account ? account->id : 0, status);
    if (status != kAccepted) {
        SendAuthAnswer(from, session, status);
        return;
    }
    ++counters_.accepted;
    if (auto previous = online_.find(account->id);
        previous != online_.end() && previous->second != from)
        TellOpenedElsewhere(previous->second);
    session.accountId = account->id;
    online_[account->id] = from;
    // Back at the master: any battle the player was in is behind him (he left it with the menu
    // button, or it ended), and it must stop sending to his address, which is ours too.
    if (matchmaker_) matchmaker_->Release(account->id);
    SendAuthAnswer(from, session, status);
    SendBalances(from, session, balances);
}

void MasterServer::SendAuthAnswer(const Endpoint& to, Session& session, std::uint8_t status) {
    namespace layout = wire::auth_answer;
    const auto prefix =
        status == kAccepted ? PrefixFor(session.accountId) : std::array<std::uint8_t, 2>{};
    const auto text = std::as_bytes(std::span(requiredVersion_));
    std::vector<std::uint8_t> payload(layout::reqVersionApk.at - wire::kAfterIdAt + text.size());
    wire::Writer w(payload, wire::kAfterIdAt);
    w.U(layout::statusAuth, status);
    w.U(layout::versionBundle, bundleVersion_);
    w.Bytes(layout::portPrefix, prefix);
    w.U(layout::versionLength, static_cast<std::uint32_t>(text.size()));
    w.Bytes(layout::reqVersionApk.First(text.size()),
            {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
    Send(to, session.peer.MakeReliable(kAuthAnswer, payload, false, true));
}

MasterServer::BalancesNow MasterServer::BalancesAt(Account& account, std::int64_t now) {
    SettleStamina(account, now);
    return {EncodeBalances(account, TimeToAddStamina(account, now)), account.typeReward != 0};
}

void MasterServer::SendBalances(const Endpoint& to, Session& session) {
    const std::int64_t now = clock_.NowSeconds();
    BalancesNow balances;
    if (!accounts_.Modify(session.accountId, [&](Account& a) {
            balances = BalancesAt(a, now);
            return true;
        }))
        return;
    SendBalances(to, session, balances);
}

void MasterServer::SendBalances(const Endpoint& to, Session& session, const BalancesNow& balances) {
    // A newer record replaces an unacknowledged older one whole.
    Send(to, session.peer.MakeReliable(kBalances, balances.record, true, true));
    if (balances.reward) session.rewardFrameId = session.peer.LastId();
}

void MasterServer::Search(const Endpoint& from, Session& session, std::uint8_t gameType) {
    auto account = accounts_.Load(session.accountId);
    if (!account) return;
    // Searching from the menu: no battle of his goes on for him. Asked before the Enqueue, so
    // the room it leads to is never the one released.
    if (matchmaker_) matchmaker_->Release(account->id);
    const Outcome outcome = MaySearch(*account, rules_, gameType);
    if (outcome == Outcome::Applied && matchmaker_) {
        QueuedPlayer player;
        player.accountId = account->id;
        player.displayName = account->name.substr(0, 16);
        player.portPrefix = PrefixFor(account->id);
        player.gameType = gameType;
        player.appearance.camo = account->equippedCamo;
        player.appearance.gun =
            static_cast<std::uint8_t>(account->equippedGun[RangeOr(gameType, 0)] - 1);
        player.appearance.flareLevel = StealthPercent(*account);
        player.appearance.fireSoundLevel = StealthPercent(*account);
        player.appearance.respawnTime = kRespawnSeconds;
        player.dollars = static_cast<int>(account->usd);
        player.crystals = static_cast<int>(account->crystals);
        const LevelBonusKof& row = rules_.Leagues().LevelType[gameType];  // MaySearch checked it
        player.reward = {row.kofXP, row.staticBonusXP, row.killBonusXP, row.dollarsForKill};
        player.endpoint = from;
        if (matchmaker_->Enqueue(player)) {
            Debug::Log("Search: account {} for game type {}", account->id, int{gameType});
            return;
        }
    }
    Debug::Log("Search of account {} for game type {} refused: {}", account->id, int{gameType},
               OutcomeText(outcome == Outcome::Applied ? Outcome::NotAllowed : outcome));
    SendBalances(from, session);
}

void MasterServer::OnMatchFound(const MatchFound& match) {
    asio::post(strand_, [this, match] { SendMatchFound(match); });
}

void MasterServer::SendMatchFound(const MatchFound& match) {
    if (!running_) return;
    auto online = online_.find(match.accountId);
    if (online == online_.end()) {
        Debug::LogWarning("Match for account {}, who is no longer connected", match.accountId);
        return;
    }
    auto session = sessions_.find(online->second);
    if (session == sessions_.end()) return;
    const std::int64_t now = clock_.NowSeconds();
    BalancesNow balances;
    const auto started = accounts_.Modify(match.accountId, [&](Account& a) {
        StartBattle(a, now);
        balances = BalancesAt(a, now);
        return true;
    });
    const auto payload = match.Payload();
    Send(online->second, session->second->peer.MakeReliable(kSearch, payload, false, true));
    session->second->sentToBattle = true;
    // The battle's stamina and rental are taken now: the balances say so before the client leaves.
    if (started) SendBalances(online->second, *session->second, balances);
    ++counters_.matchesSent;
    Debug::Log("Match: account {} slot {} on {}.{}.{}.{}", match.accountId, int{match.slot},
               match.gameServerAddress[0], match.gameServerAddress[1], match.gameServerAddress[2],
               match.gameServerAddress[3]);
}

void MasterServer::OnBattleCredited(std::int64_t accountId) {
    asio::post(strand_, [this, accountId] {
        if (!running_) return;
        auto online = online_.find(accountId);
        if (online == online_.end()) return;
        if (auto session = sessions_.find(online->second); session != sessions_.end())
            SendBalances(online->second, *session->second);
    });
}

void MasterServer::SendDisconnect(const Endpoint& to) {
    // The disconnect frame is not reliable: a few copies make its loss unlikely.
    const auto frame = WAKETx::Frame(kDisconnect, {});
    for (int i = 0; i < 3; ++i) Send(to, frame);
}

void MasterServer::TellOpenedElsewhere(const Endpoint& to) {
    Debug::Log("Account signed in again elsewhere: session of {} told and closed",
               EndpointText(to));
    // Not reliable, as the disconnect: a few copies make its loss unlikely.
    const auto frame = WAKETx::Frame(kOpenedElsewhere, {});
    for (int i = 0; i < 3; ++i) Send(to, frame);
    // The client signs in again, if the player asks, with a fresh connection: so do we.
    EraseSession(sessions_.find(to));
}

void MasterServer::Send(const Endpoint& to, std::vector<std::uint8_t> datagram) {
    if (datagram.empty()) return;
    if (sendHook_) return sendHook_(to, datagram);
    if (!running_) return;
    auto data = std::make_shared<std::vector<std::uint8_t>>(std::move(datagram));
    socket_.async_send_to(asio::buffer(*data), to, [data](const std::error_code&, std::size_t) {});
}

void MasterServer::ScheduleTick() {
    tick_.expires_after(kTickPeriod);
    tick_.async_wait([this](const std::error_code& ec) {
        if (ec || !running_) return;
        Tick();
        ScheduleTick();
    });
}

void MasterServer::Tick() {
    const auto now = std::chrono::steady_clock::now();
    for (auto it = sessions_.begin(); it != sessions_.end();) {
        Session& session = *it->second;
        if (now - session.lastHeard > kSessionIdle) {
            // A player who went silent while searching is not put into a room.
            if (session.accountId != 0 && matchmaker_) matchmaker_->Cancel(session.accountId);
            if (session.accountId != 0) {
                auto online = online_.find(session.accountId);
                if (online != online_.end() && online->second == it->first) online_.erase(online);
            }
            it = EraseSession(it);
            continue;
        }
        std::vector<std::uint8_t> datagram;
        session.peer.AppendPending(datagram);
        Send(it->first, std::move(datagram));
        ++it;
    }
}

std::array<std::uint8_t, 2> MasterServer::PrefixFor(std::int64_t accountId) {
    if (auto it = prefixes_.find(accountId); it != prefixes_.end()) return it->second;
    // The prefix leads a datagram; its bytes never look like a frame start or an escape.
    auto fits = [](std::uint8_t b) { return b != 0xC0 && b != 0xDB; };
    std::array<std::uint8_t, 2> prefix{};
    do {
        prefix = {static_cast<std::uint8_t>(nextPrefix_ >> 8),
                  static_cast<std::uint8_t>(nextPrefix_)};
        nextPrefix_ = nextPrefix_ % 0xFFFF + 1;
    } while (!fits(prefix[0]) || !fits(prefix[1]));
    prefixes_.emplace(accountId, prefix);
    return prefix;
}

int MasterServer::DisconnectAccounts(const std::vector<std::int64_t>& accountIds) {
    return OnStrand([&] {
        std::vector<Endpoint> targets;
        for (std::int64_t id : accountIds)
            if (auto online = online_.find(id); online != online_.end())
                targets.push_back(online->second);
        return DropSessions(targets);
    });
}

int MasterServer::DisconnectAll() {
    return OnStrand([&] {
        std::vector<Endpoint> targets;
        for (const auto& [id, endpoint] : online_) targets.push_back(endpoint);
        return DropSessions(targets);
    });
}

int MasterServer::DropSessions(const std::vector<Endpoint>& targets) {
    for (const Endpoint& endpoint : targets) {
        SendDisconnect(endpoint);
        if (auto s = sessions_.find(endpoint); s != sessions_.end()) {
            if (matchmaker_) matchmaker_->Cancel(s->second->accountId);
            online_.erase(s->second->accountId);
        }
        // The client reconnects with a fresh connection: so do we.
        EraseSession(sessions_.find(endpoint));
    }
    return static_cast<int>(targets.size());
}

std::uint64_t MasterServer::RequestsAccepted(std::int64_t accountId) {
    return OnStrand([this, accountId]() -> std::uint64_t {
        const auto found = requestsAccepted_.find(accountId);
        return found == requestsAccepted_.end() ? 0 : found->second;
    });
}

MasterCounters MasterServer::Counters() {
    return OnStrand([this] {
        MasterCounters c = counters_;
        c.sessions = static_cast<int>(sessions_.size());
        c.authenticatedSessions = static_cast<int>(online_.size());
        return c;
    });
}

}  // namespace longshot::server
