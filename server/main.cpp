// longshot-server: runs the reference master, game and content servers until interrupted;
// `block` marks an account blocked in the data directory's database; `admin` drives a running
// server through its operators' channel.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "ClientLibrary/WireCatalogue.h"
#include "ReferenceServer.h"
#include "game/Matchmaker.h"
#include "master/AccountStore.h"
#include "master/Sha256.h"
#include "operator/AdminChannel.h"
#include "platform/config/FlagParsing.h"
#include "platform/log/Log.h"
#include "platform/log/Logging.h"

using namespace longshot::server;

namespace {

constexpr const char* kLogFile = "longshot-server.log";

// Waits for SIGINT or SIGTERM, which main blocked before any thread started.
void WaitForStopSignal() {
    // sigwait only works reliably for signals that are blocked in every thread, so this set has to
    // match the one main blocks. A signal that arrives while the server is still starting stays
    // pending and is picked up here at once. Both signals have the same effect, so the received
    // number is not looked at.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    int received = 0;
    sigwait(&signals, &received);
}

// Works on the database file directly, so no server has to be running. The argument is tried as an
// auth code first and as a display name only if no hash matched, so a text that is one player's
// code and another's name blocks the first alone. Returns 0 when at least one account was marked,
// otherwise 1.
int Block(const ServerOptions& options, const std::string& codeOrName) {
    // The store's constructor takes rules and a clock; empty rules are enough here because this
    // path only opens the database and marks accounts.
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
    // The reply and the result of the disconnect are ignored on purpose of the exit status: the
    // block is already recorded by now. The command takes a name, so a match by auth code sends
    // none.
    std::string reply;
    // A running server also drops the player at once; without one this simply finds nobody.
    if (by == std::string("name"))
        SendAdminCommand(options.dataDir, "disconnect " + codeOrName, reply);
    return 0;
}

}  // namespace

// One command line serves three modes: block and admin do their work and return, and without
// either the server runs until a stop signal. The server path depends on its order: signals
// blocked, data directory prepared, log file attached, server started, and then the reverse on the
// way out.
int main(int argc, char** argv) {
    ServerOptions options;
    // Defaults are set before their option is added, because capture_default_str records the value
    // the variable holds at that moment for the help text.
    options.dataDir = "longshot-server-data";
    CLI::App app{
        "Longshot reference server: master (UDP 4999), game server (UDP 5000), content server "
        "(HTTP)"};
    app.add_option("--bind", options.bindAddress,
                   "Address every socket binds (clients drop other sources)")
        ->check(longshot::IPv4Address())
        ->capture_default_str();
    app.add_option("--http-port", options.httpPort, "Content server port; 0 picks a free one")
        ->capture_default_str();
    app.add_option("--data-dir", options.dataDir,
                   "Accounts database, log file and operators' socket; made owner-only when it "
                   "does not exist yet")
        ->capture_default_str();
    app.add_option("--battle-seconds", options.battleSeconds, "Length of a battle")
        ->check(longshot::WholeNumberRange(1, 3600))
        ->capture_default_str();
    app.add_option("--bot-wait-seconds", options.botWaitSeconds, "Wait before bots fill a room")
        ->check(longshot::WholeNumberRange(0, 600))
        ->capture_default_str();
    app.add_flag("--maintenance", options.maintenance,
                 "Answer every authentication with maintenance");
    options.requiredVersion = DefaultRequiredVersion();
    // The length limit is the size of the version field in the auth answer, so a version that
    // could not be sent whole is refused at the command line.
    app.add_option("--required-version", options.requiredVersion,
                   "Application version clients must run")
        ->check(longshot::MaxBytes(longshot::wire::auth_answer::reqVersionApk.count))
        ->capture_default_str();
    app.add_option("--bundle", options.bundlePath,
                   "Packed content bundle to serve (default: this build's)");
    // The bots, by league: bronze, silver, master.
    const BotRules defaultBots;
    // The list options parse into vectors that start with the built-in values, so leaving a flag
    // out keeps them. The results are copied into the fixed arrays of battleTuning.bots after
    // parsing.
    std::vector<double> botFireSeconds(defaultBots.fireSeconds.begin(),
                                       defaultBots.fireSeconds.end());
    std::vector<int> botHitOdds(defaultBots.hitPercent.begin(), defaultBots.hitPercent.end());
    app.add_option("--bot-fire-seconds", botFireSeconds,
                   "Mean seconds between two shots of one bot in the bronze, silver and master "
                   "leagues; each wait is drawn between two thirds and four thirds of it")
        ->delimiter(',')
        ->expected(kLeagues)
        ->check(CLI::Range(0.5, 600.0))
        ->capture_default_str();
    app.add_option("--bot-hit-odds", botHitOdds,
                   "How often a bot's shot hits in the bronze, silver and master leagues, in "
                   "percent")
        ->delimiter(',')
        ->expected(kLeagues)
        ->check(longshot::WholeNumberRange(0, 100))
        ->capture_default_str();
    // Test aids: battles that repeat, whose shots can be followed in the log.
    app.add_option("--spawn-positions", options.battleTuning.spawnPositions,
                   "Test aid: the firing position of each slot of a room, first player first "
                   "(e.g. 1,2,3,4,5), taken whenever it is free; a relocation then moves to the "
                   "next free position (default: random free positions)")
        ->delimiter(',')
        ->expected(1, kRoomSize)
        ->check(longshot::WholeNumberRange(0, 255));
    app.add_option("--bot-hit-percent", options.battleTuning.botHitPercent,
                   "Test aid: how often the bots' shots hit in every league, in percent "
                   "(default: the league's odds of --bot-hit-odds); `admin bot-hit-percent` "
                   "changes it while running")
        ->check(longshot::WholeNumberRange(0, 100));
    app.add_flag("--log-shots", options.battleTuning.logShots,
                 "Log every player's shot as the battle settles it (Hit: ... / Miss: ...)");

    std::string codeOrName;
    CLI::App* block =
        app.add_subcommand("block", "Mark an account blocked, by auth code or display name");
    block->add_option("CODE-OR-NAME", codeOrName)->required();
    // The command is taken as separate words, so it can be typed without quotes; they are joined
    // again before sending.
    std::vector<std::string> adminWords;
    CLI::App* admin = app.add_subcommand("admin",
                                         "Send a command to the running server: block NAME, "
                                         "disconnect NAME|all, advance-clock HOURS, "
                                         "credit-battle NAME XP DOLLARS SHOTS [GAMETYPE], "
                                         "set-wear NAME TYPE GUN WEAR, "
                                         "bot-hit-percent PERCENT|league, account-counts NAME, "
                                         "status");
    admin->add_option("COMMAND", adminWords)->required();
    // "admin status --data-dir D" as well as "--data-dir D admin status".
    block->fallthrough();
    admin->fallthrough();
    if (auto exit = longshot::ParseFlags(app, argc, argv, "longshot-server"))
        return longshot::Finish(*exit);
    // Taking exactly kLeagues elements is within bounds because expected(kLeagues) refuses a list
    // of another length.
    std::copy_n(botFireSeconds.begin(), kLeagues, options.battleTuning.bots.fireSeconds.begin());
    std::copy_n(botHitOdds.begin(), kLeagues, options.battleTuning.bots.hitPercent.begin());

    // A subcommand converts to true once it has appeared on the command line. Both are handled
    // before the signal mask changes, so Ctrl-C still ends them in the ordinary way.
    if (*block) return Block(options, codeOrName);
    if (*admin) {
        std::string line;
        // A space goes in front of every word but the first: "disconnect" and "Ann" become
        // "disconnect Ann".
        for (const std::string& word : adminWords) line += (line.empty() ? "" : " ") + word;
        std::string reply;
        const bool ok = SendAdminCommand(options.dataDir, line, reply);
        std::printf("%s\n", reply.c_str());
        // Searching backwards from position 0 can only match at the very start, so this tests
        // whether the reply begins with "error". Success needs both a completed exchange and a
        // reply without that prefix; the reply is printed in either case.
        return ok && reply.rfind("error", 0) != 0 ? 0 : 1;
    }

    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    // New threads inherit this mask, so it must be set before anything starts one. Otherwise a
    // thread with the signals unblocked could receive SIGTERM, and its default action would end
    // the process without server.Stop().
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    // The log file lives in the data directory, so that comes first; a refusal to start is
    // logged there too, and before anything has claimed to listen.
    if (std::string error = PrepareDataDir(options.dataDir); !error.empty()) {
        // The log file is not attached yet, so this message goes only to the outputs the logger
        // already has.
        longshot::Debug::LogError("longshot-server: cannot start: {}", error);
        return 1;
    }
    // Attached before the server is constructed, so that what it logs from its first moment on
    // reaches the file.
    longshot::Logging::AttachFile(options.dataDir, kLogFile);
    ReferenceServer server(options);
    if (std::string error = server.Start(); !error.empty()) {
        longshot::Debug::LogError("longshot-server: cannot start: {}", error);
        // Each way out after AttachFile detaches the file again, and only after the last message
        // has been logged.
        longshot::Logging::DetachFile();
        return 1;
    }
    // Printed only after Start succeeded, so a script can take this line as the sign that the
    // server is up. The content port is asked of the server rather than of the options, where 0
    // means that a free one was picked.
    std::printf("longshot-server: master %s:4999, game %s:5000, content http://%s:%u, data %s\n",
                options.bindAddress.c_str(), options.bindAddress.c_str(),
                options.bindAddress.c_str(), server.httpPort(), options.dataDir.c_str());
    // Stdout is buffered in blocks when it is a pipe or a file, and the main thread now sleeps
    // until a signal. Without the flush, a waiting script would not see the line.
    std::fflush(stdout);
    WaitForStopSignal();
    // Stopping comes before the final log line and the detach, so messages logged during shutdown
    // still reach the file.
    server.Stop();
    longshot::Debug::Log("longshot-server: stopped");
    longshot::Logging::DetachFile();
    return 0;
}
