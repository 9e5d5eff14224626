// longshot-server: runs the reference master, game and content servers until interrupted;
// `block` marks an account blocked in the data directory's database; `admin` drives a running
// server through its operators' channel.
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ReferenceServer.h"
#include "master/AccountStore.h"
#include "master/AdminChannel.h"
#include "master/Sha256.h"

using namespace longshot::server;

namespace {

// Waits for SIGINT or SIGTERM, which main blocked before any thread started.
void WaitForStopSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    int received = 0;
    sigwait(&signals, &received);
}

int Block(const ServerOptions& options, const std::string& codeOrName) {
    ContentRules noRules;
    ServerClock clock;
    AccountStore accounts(noRules, clock);
    if (std::string error = accounts.Open(options.dataDir / "accounts.db"); !error.empty()) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    // An auth code is looked up by its hash only; what was typed is neither stored nor printed.
    int blocked = accounts.BlockByHash(Sha256Hex(codeOrName));
    const char* by = "auth code";
    if (blocked == 0) {
        blocked = accounts.BlockByName(codeOrName);
        by = "name";
    }
    if (blocked == 0) {
        std::fprintf(stderr, "no account has that auth code or name\n");
        return 1;
    }
    std::printf("blocked %d account(s) by %s\n", blocked, by);
    std::string reply;
    // A running server also drops the player at once; without one this simply finds nobody.
    if (by == std::string("name"))
        SendAdminCommand(options.dataDir, "disconnect " + codeOrName, reply);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    ServerOptions options;
    options.dataDir = "longshot-server-data";
    CLI::App app{
        "Longshot reference server: master (UDP 4999), game server (UDP 5000), content server "
        "(HTTP)"};
    app.add_option("--bind", options.bindAddress,
                   "Address every socket binds (clients drop other sources)")
        ->capture_default_str();
    app.add_option("--http-port", options.httpPort, "Content server port; 0 picks a free one")
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir, "Accounts database and admin socket")
        ->capture_default_str();
    app.add_option("--battle-seconds", options.battleSeconds, "Length of a battle")
        ->check(CLI::Range(1, 3600))
        ->capture_default_str();
    app.add_option("--bot-wait-seconds", options.botWaitSeconds, "Wait before bots fill a room")
        ->check(CLI::Range(0, 600))
        ->capture_default_str();
    app.add_flag("--maintenance", options.maintenance,
                 "Answer every authentication with maintenance");
    options.requiredVersion = DefaultRequiredVersion();
    app.add_option("--required-version", options.requiredVersion,
                   "Application version clients must run")
        ->capture_default_str();
    app.add_option("--bundle", options.bundlePath,
                   "Packed content bundle to serve (default: this build's)");

    std::string codeOrName;
    CLI::App* block =
        app.add_subcommand("block", "Mark an account blocked, by auth code or display name");
    block->add_option("CODE-OR-NAME", codeOrName)->required();
    std::vector<std::string> adminWords;
    CLI::App* admin = app.add_subcommand("admin",
                                         "Send a command to the running server: block NAME, "
                                         "disconnect NAME|all, advance-clock HOURS, "
                                         "credit-battle NAME XP DOLLARS SHOTS [GAMETYPE], status");
    admin->add_option("COMMAND", adminWords)->required();
    // "admin status --data-dir D" as well as "--data-dir D admin status".
    block->fallthrough();
    admin->fallthrough();
    CLI11_PARSE(app, argc, argv);

    if (*block) return Block(options, codeOrName);
    if (*admin) {
        std::string line;
        for (const std::string& word : adminWords) line += (line.empty() ? "" : " ") + word;
        std::string reply;
        const bool ok = SendAdminCommand(options.dataDir, line, reply);
        std::printf("%s\n", reply.c_str());
        return ok && reply.rfind("error", 0) != 0 ? 0 : 1;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ReferenceServer server(options);
    if (std::string error = server.Start(); !error.empty()) {
        std::fprintf(stderr, "longshot-server: %s\n", error.c_str());
        return 1;
    }
    std::printf("longshot-server: master %s:4999, game %s:5000, content http://%s:%u, data %s\n",
                options.bindAddress.c_str(), options.bindAddress.c_str(),
                options.bindAddress.c_str(), server.httpPort(), options.dataDir.c_str());
    std::fflush(stdout);
    WaitForStopSignal();
    server.Stop();
    return 0;
}
