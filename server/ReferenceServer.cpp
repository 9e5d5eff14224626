#include "ReferenceServer.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <span>
#include <sstream>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include "bundle/BundleInfo.h"
#include "content/ContentServer.h"
#include "game/GameServer.h"
#include "master/AccountRules.h"
#include "master/AccountStore.h"
#include "master/AdminChannel.h"
#include "master/ContentRules.h"
#include "master/MasterServer.h"
#include "platform/log/Log.h"

namespace longshot::server {

namespace {
constexpr int kWorkerThreads = 2;
constexpr const char* kDatabaseName = "accounts.db";

// Whole numbers of an operator's command, each within [0, maximum[i]]; nullopt for anything else.
std::optional<std::vector<int>> Numbers(std::istringstream& words, std::span<const int> maximum) {
    std::vector<int> numbers;
    for (std::string word; words >> word;) {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() ||
            numbers.size() >= maximum.size() || value < 0 || value > maximum[numbers.size()])
            return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}
}  // namespace

std::string PrepareDataDir(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return "no data directory given";
    std::error_code ec;
    if (std::filesystem::is_directory(dataDir, ec)) return {};
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return "cannot create the data directory " + dataDir.string() + ": " + ec.message();
    // Accounts and the operators' channel live here: nobody else needs to look inside.
    if (::chmod(dataDir.c_str(), S_IRWXU) != 0)
        return "cannot make the data directory " + dataDir.string() + " owner-only";
    return {};
}

struct ReferenceServer::Parts {
    ServerOptions options;
    ServerClock clock;
    std::shared_ptr<const ContentRules> rules = std::make_shared<const ContentRules>();
    std::uint16_t bundleVersion = 0;
    asio::io_context context;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::vector<std::thread> threads;
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<ContentServer> content;
    std::unique_ptr<GameServer> game;
    std::unique_ptr<MasterServer> master;
    std::unique_ptr<AdminChannel> admin;
    bool running = false;
};

ReferenceServer::ReferenceServer(ServerOptions options) : parts_(std::make_unique<Parts>()) {
    parts_->options = std::move(options);
    if (parts_->options.bundlePath.empty()) parts_->options.bundlePath = kBuiltBundlePath;
}

ReferenceServer::~ReferenceServer() {
    Stop();
}

std::string ReferenceServer::Start() {
    Parts& p = *parts_;
    if (p.running) return "already running";
    const ServerOptions& o = p.options;
    if (std::string error = PrepareDataDir(o.dataDir); !error.empty()) return error;

    LoadedRules loaded = LoadContentRules(o.bundlePath);
    if (!loaded.error.empty()) return loaded.error;
    p.rules = std::move(loaded.rules);
    p.bundleVersion = loaded.bundleVersion;
    std::ifstream bundleFile(o.bundlePath, std::ios::binary);
    std::stringstream bundleBytes;
    bundleBytes << bundleFile.rdbuf();

    p.accounts = std::make_unique<AccountStore>(*p.rules, p.clock);
    if (std::string error = p.accounts->Open(o.dataDir / kDatabaseName); !error.empty()) {
        Stop();
        return error;
    }
    p.content = std::make_unique<ContentServer>();
    if (std::string error = p.content->Start(o.bindAddress, o.httpPort, bundleBytes.str());
        !error.empty()) {
        Stop();
        return error;
    }
    p.game = std::make_unique<GameServer>(p.context, p.options, *p.accounts);
    p.master = std::make_unique<MasterServer>(p.context, p.options, *p.rules, *p.accounts, p.clock,
                                              p.bundleVersion);
    p.master->SetMatchmaker(&p.game->matchmaker());
    p.game->matchmaker().SetMatchFoundCallback(
        [master = p.master.get()](const MatchFound& m) { master->OnMatchFound(m); });
    p.accounts->SetBattleCreditedCallback(
        [master = p.master.get()](std::int64_t id) { master->OnBattleCredited(id); });

    p.work = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(
        p.context.get_executor());
    for (int i = 0; i < kWorkerThreads; ++i)
        p.threads.emplace_back([&context = p.context] { context.run(); });
    p.running = true;
    if (std::string error = p.game->Start(); !error.empty()) {
        Stop();
        return error;
    }
    if (std::string error = p.master->Start(); !error.empty()) {
        Stop();
        return error;
    }
    if (o.adminSocket) {
        p.admin = std::make_unique<AdminChannel>(
            [this](const std::string& line) { return Execute(line); });
        if (std::string error = p.admin->Start(o.dataDir); !error.empty()) {
            Stop();
            return error;
        }
    }
    // Only now, with every socket bound, does anything say it listens.
    p.content->Announce();
    p.game->Announce();
    p.master->Announce();
    return {};
}

void ReferenceServer::Stop() {
    Parts& p = *parts_;
    if (p.admin) p.admin->Stop();
    if (p.running) {
        if (p.master) p.master->Stop();
        if (p.game) p.game->Stop();
        p.work.reset();
        p.context.stop();
        for (std::thread& t : p.threads) t.join();
        p.threads.clear();
        p.context.restart();
    }
    p.running = false;
    if (p.content) p.content->Stop();
    p.admin.reset();
    p.master.reset();
    p.game.reset();
    p.content.reset();
    if (p.accounts) p.accounts->SetBattleCreditedCallback(nullptr);
    p.accounts.reset();
}

bool ReferenceServer::running() const {
    return parts_->running;
}
const ServerOptions& ReferenceServer::options() const {
    return parts_->options;
}
std::uint16_t ReferenceServer::httpPort() const {
    return parts_->content ? parts_->content->port() : 0;
}
std::uint64_t ReferenceServer::bundleDownloads() const {
    return parts_->content ? parts_->content->downloads() : 0;
}
std::uint16_t ReferenceServer::bundleVersion() const {
    return parts_->bundleVersion;
}
ServerClock& ReferenceServer::clock() {
    return parts_->clock;
}
MasterServer& ReferenceServer::master() {
    return *parts_->master;
}
GameServer& ReferenceServer::game() {
    return *parts_->game;
}
AccountStore& ReferenceServer::accounts() {
    return *parts_->accounts;
}

// "NAME XP DOLLARS SHOTS [GAMETYPE]": a battle of the accounts named NAME, as if played through:
// its stamina and camouflage rental taken as when the room forms, then its results credited as
// the game server credits them (the shots wear the gun of the game type's range). For tests and
// operators who need an account's progress without playing.
std::string ReferenceServer::CreditBattle(const std::string& argument) {
    constexpr const char* kUsage =
        "error: credit-battle takes NAME XP DOLLARS SHOTS [GAMETYPE] (numbers 0..65535, game "
        "type 0..8)";
    static constexpr int kMaximum[] = {0xFFFF, 0xFFFF, 0xFFFF, 8};
    std::istringstream words(argument);
    std::string name;
    words >> name;
    const auto parsed = Numbers(words, kMaximum);
    if (name.empty() || !parsed || parsed->size() < 3) return kUsage;
    const std::vector<int>& numbers = *parsed;
    Parts& p = *parts_;
    const std::vector<std::int64_t> ids = p.accounts->IdsByName(name);
    const std::int64_t now = p.clock.NowSeconds();
    for (std::int64_t id : ids) {
        p.accounts->Modify(id, [now](Account& a) {
            StartBattle(a, now);
            return true;
        });
        BattleResult result;
        result.accountId = id;
        result.experience = numbers[0];
        result.money = numbers[1];
        result.shots = numbers[2];
        result.gameType = numbers.size() == 4 ? numbers[3] : 0;
        p.accounts->ApplyBattleResult(result);  // the master sends the balances that follow
    }
    Debug::Log("Battle credited by the operator to {} account(s) named \"{}\"", ids.size(), name);
    return "credited " + std::to_string(ids.size());
}

// "NAME TYPE GUN WEAR": the wear of gun GUN (0..6) of gun type TYPE (0..2) of the accounts named
// NAME, as if that many shots had been fired with it; a connected player gets the balances at
// once. For tests and operators who need a worn gun.
std::string ReferenceServer::SetWear(const std::string& argument) {
    constexpr const char* kUsage =
        "error: set-wear takes NAME TYPE GUN WEAR (type 0..2, gun 0..6, wear 0..255)";
    static constexpr int kMaximum[] = {2, 6, 255};
    std::istringstream words(argument);
    std::string name;
    words >> name;
    const auto numbers = Numbers(words, kMaximum);
    if (name.empty() || !numbers || numbers->size() != 3) return kUsage;
    const int type = (*numbers)[0], gun = (*numbers)[1];
    const auto wear = static_cast<std::uint8_t>((*numbers)[2]);
    Parts& p = *parts_;
    const std::vector<std::int64_t> ids = p.accounts->IdsByName(name);
    for (std::int64_t id : ids) {
        p.accounts->Modify(id, [&](Account& a) {
            a.gunWear[GunIndex(type, gun)] = wear;
            return true;
        });
        p.master->OnBattleCredited(id);
    }
    Debug::Log("Wear of gun {} of type {} set to {} by the operator for {} account(s) named \"{}\"",
               gun, type, wear, ids.size(), name);
    return "set " + std::to_string(ids.size());
}

// "PERCENT|league": how often the bots hit from now on, in every battle; "league" restores the
// league's odds.
std::string ReferenceServer::BotHitPercent(const std::string& argument) {
    int percent = -1;
    if (argument != "league") {
        static constexpr int kMaximum[] = {100};
        std::istringstream words(argument);
        const auto numbers = Numbers(words, kMaximum);
        if (!numbers || numbers->size() != 1)
            return "error: bot-hit-percent takes a percentage 0..100 or league";
        percent = (*numbers)[0];
    }
    parts_->game->SetBotHitPercent(percent);
    Debug::Log("Bots hit {} from now on",
               percent < 0 ? "at the league's odds" : std::to_string(percent) + " % of shots");
    return percent < 0 ? "bots hit at the league's odds" : "bots hit " + argument + " %";
}

std::string ReferenceServer::Execute(const std::string& line) {
    Parts& p = *parts_;
    if (!p.running) return "error: not running";
    const auto space = line.find(' ');
    const std::string command = line.substr(0, space);
    std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
    while (!argument.empty() && argument.back() == ' ') argument.pop_back();
    if (command == "status") {
        const GameCounters g = p.game->Counters();
        return p.master->Status() + ", battles " + std::to_string(g.activeBattles) + ", hits " +
               std::to_string(g.hitsSettled) + ", misses " + std::to_string(g.missesSettled) +
               ", downloads " + std::to_string(bundleDownloads()) + ", http port " +
               std::to_string(httpPort());
    }
    if (command == "block" && !argument.empty()) return p.master->Block(argument);
    if (command == "disconnect" && !argument.empty()) return p.master->Disconnect(argument);
    if (command == "advance-clock") {
        double hours = 0;
        const auto [end, error] =
            std::from_chars(argument.data(), argument.data() + argument.size(), hours);
        if (error != std::errc() || end != argument.data() + argument.size() || !(hours > 0) ||
            hours > 24.0 * 3650)
            return "error: advance-clock takes a positive number of hours";
        p.clock.Advance(
            std::chrono::seconds(static_cast<std::int64_t>(std::llround(hours * 3600))));
        Debug::Log("Clock advanced by {} h (now +{} s)", argument, p.clock.OffsetSeconds());
        return "clock +" + std::to_string(p.clock.OffsetSeconds()) + " s";
    }
    if (command == "credit-battle") return CreditBattle(argument);
    if (command == "set-wear") return SetWear(argument);
    if (command == "bot-hit-percent") return BotHitPercent(argument);
    return "error: unknown command; use block NAME, disconnect NAME|all, advance-clock HOURS, "
           "credit-battle NAME XP DOLLARS SHOTS [GAMETYPE], set-wear NAME TYPE GUN WEAR, "
           "bot-hit-percent PERCENT|league, status";
}

}  // namespace longshot::server
