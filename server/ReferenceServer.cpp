/*
 * Start builds the server bottom up: data directory, rules from the bundle, account store, content
 * server, game and master, then the threads that run their shared io_context, and last the
 * operators' verbs and channel. The game's matchmaker and the account store call back into the
 * master through raw pointers, so the order of construction and teardown matters. A step that
 * fails after the store is built goes through Stop, which copes with a half-built server. An
 * object can be started again after Stop.
 */
#include "ReferenceServer.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

#include <asio/executor_work_guard.hpp>
#include <asio/io_context.hpp>

#include "bundle/BundleInfo.h"
#include "content/ContentServer.h"
#include "game/GameServer.h"
#include "master/AccountStore.h"
#include "master/ContentRules.h"
#include "master/MasterServer.h"
#include "operator/AdminChannel.h"
#include "operator/OperatorVerbs.h"
#include "platform/log/Log.h"

namespace longshot::server {

namespace {
constexpr int kWorkerThreads = 2;
constexpr const char* kDatabaseName = "accounts.db";
}  // namespace

std::string PrepareDataDir(const std::filesystem::path& dataDir) {
    if (dataDir.empty()) return "no data directory given";
    std::error_code ec;
    if (std::filesystem::is_directory(dataDir, ec)) return {};
    // Missing parents are created too, but the chmod below reaches the last directory alone: for
    // a/b/c, a and b keep the mode the umask gives them.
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
    // The store and the master are handed a reference to these rules, so Start replaces them only
    // while neither exists.
    std::shared_ptr<const ContentRules> rules = std::make_shared<const ContentRules>();
    std::uint16_t bundleVersion = 0;
    asio::io_context context;
    std::unique_ptr<asio::executor_work_guard<asio::io_context::executor_type>> work;
    std::vector<std::thread> threads;
    std::unique_ptr<AccountStore> accounts;
    std::unique_ptr<ContentServer> content;
    std::unique_ptr<GameServer> game;
    std::unique_ptr<MasterServer> master;
    std::unique_ptr<OperatorVerbs> verbs;
    std::unique_ptr<AdminChannel> admin;
    // True from when the worker threads exist, before the UDP servers have started, until Stop has
    // joined them.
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
    // The returns up to the store need no Stop, since nothing has been built yet.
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
    // Both directions are wired before a thread runs the context, so no handler can meet a missing
    // matchmaker or callback.
    p.master->SetMatchmaker(&p.game->matchmaker());
    p.game->matchmaker().SetMatchFoundCallback(
        [master = p.master.get()](const MatchFound& m) { master->OnMatchFound(m); });
    p.accounts->SetBattleCreditedCallback(
        [master = p.master.get()](std::int64_t id) { master->OnBattleCredited(id); });

    // Without this guard run() would return at once, as nothing is queued yet, and the threads
    // would end before the servers start.
    p.work = std::make_unique<asio::executor_work_guard<asio::io_context::executor_type>>(
        p.context.get_executor());
    for (int i = 0; i < kWorkerThreads; ++i)
        p.threads.emplace_back([&context = p.context] { context.run(); });
    // Set before the two Start calls below, so that if one fails Stop joins the threads;
    // destroying a joinable std::thread would terminate the process.
    p.running = true;
    if (std::string error = p.game->Start(); !error.empty()) {
        Stop();
        return error;
    }
    if (std::string error = p.master->Start(); !error.empty()) {
        Stop();
        return error;
    }
    p.verbs = std::make_unique<OperatorVerbs>(p.options, p.clock, *p.accounts, *p.master, *p.game,
                                              *p.content);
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
    // The channel goes first because its commands run through the verbs, which reach the parts
    // taken down below.
    if (p.admin) p.admin->Stop();
    if (p.running) {
        if (p.master) p.master->Stop();
        if (p.game) p.game->Stop();
        p.work.reset();
        p.context.stop();
        for (std::thread& t : p.threads) t.join();
        p.threads.clear();
        // A stopped context makes run() return immediately, so a later Start would serve nothing
        // without this.
        p.context.restart();
    }
    p.running = false;
    // Outside the branch above because Start can fail at the content server, before any thread
    // exists.
    if (p.content) p.content->Stop();
    p.admin.reset();
    // The verbs go before the parts they were handed, and the store goes last because the game,
    // the master and the verbs were all given it.
    p.verbs.reset();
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
// Also 0 after Stop, which destroys the content server; the download count goes back to 0 the same
// way.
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

std::string ReferenceServer::Execute(const std::string& line) {
    // Both are checked because running turns true in Start before the verbs are built.
    if (!parts_->running || !parts_->verbs) return "error: not running";
    return parts_->verbs->Execute(line);
}

}  // namespace longshot::server
