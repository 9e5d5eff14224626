#include "ReferenceServer.h"

#include <sys/stat.h>

#include <charconv>
#include <cmath>
#include <fstream>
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
}  // namespace

struct ReferenceServer::Parts {
    ServerOptions options;
    ServerClock clock;
    ContentRules rules;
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
    if (o.dataDir.empty()) return "no data directory given";
    std::error_code ec;
    std::filesystem::create_directories(o.dataDir, ec);
    if (ec) return "cannot create the data directory " + o.dataDir.string() + ": " + ec.message();
    // Accounts and the admin socket live here: nobody else needs to look inside.
    ::chmod(o.dataDir.c_str(), S_IRWXU);

    LoadedRules loaded = LoadContentRules(o.bundlePath);
    if (!loaded.error.empty()) return loaded.error;
    p.rules = std::move(loaded.rules);
    p.bundleVersion = loaded.bundleVersion;
    std::ifstream bundleFile(o.bundlePath, std::ios::binary);
    std::stringstream bundleBytes;
    bundleBytes << bundleFile.rdbuf();

    p.accounts = std::make_unique<AccountStore>(p.rules, p.clock);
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
    p.master = std::make_unique<MasterServer>(p.context, p.options, p.rules, *p.accounts, p.clock,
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
    std::istringstream words(argument);
    std::string name;
    std::vector<int> numbers;
    words >> name;
    for (std::string word; words >> word;) {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > 0xFFFF)
            return kUsage;
        numbers.push_back(value);
    }
    if (name.empty() || numbers.size() < 3 || numbers.size() > 4 ||
        (numbers.size() == 4 && numbers[3] > 8))
        return kUsage;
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

std::string ReferenceServer::Execute(const std::string& line) {
    Parts& p = *parts_;
    if (!p.running) return "error: not running";
    const auto space = line.find(' ');
    const std::string command = line.substr(0, space);
    std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
    while (!argument.empty() && argument.back() == ' ') argument.pop_back();
    if (command == "status") {
        const GameCounters g = p.game->Counters();
        return p.master->Status() + ", battles " + std::to_string(g.activeBattles) +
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
    return "error: unknown command; use block NAME, disconnect NAME|all, advance-clock HOURS, "
           "credit-battle NAME XP DOLLARS SHOTS [GAMETYPE], status";
}

}  // namespace longshot::server
