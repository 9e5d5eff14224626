// longshot-loadgen: N headless players against a running longshot-server; prints a summary.
#include <cstdio>

#include <fmt/format.h>

#include <CLI/CLI.hpp>

#include "ClientLibrary/WireCatalogue.h"
#include "loadgen/LoadGenerator.h"
#include "platform/config/FlagParsing.h"
#include "platform/log/Logging.h"

// The exit status is 0 only when at least one player authenticated and the run counted no errors,
// so scripts can test it without reading the summary. Bad flags and an over-long code prefix end
// the program before a single player starts.
int main(int argc, char** argv) {
    using namespace longshot::loadgen;
    LoadOptions options;
    // The flags fill plain ints, seeded from the defaults so that the help text shows them. They
    // reach options only after parsing, so options.duration and options.shotInterval still hold
    // the defaults until then.
    int seconds = static_cast<int>(options.duration.count());
    int shotMs = static_cast<int>(options.shotInterval.count());
    CLI::App app{"Headless players for load runs against longshot-server"};
    app.add_option("--server", options.server, "the master's IPv4 address")
        ->check(longshot::IPv4Address())
        ->capture_default_str();
    app.add_option("--clients", options.clients, "number of players")
        ->capture_default_str()
        ->check(longshot::WholeNumberRange(1, 20000));
    app.add_option("--seconds", seconds, "length of the run")
        ->capture_default_str()
        ->check(longshot::WholeNumberRange(1, 3600));
    app.add_option("--shot-ms", shotMs, "how often a player fires, milliseconds")
        ->capture_default_str()
        ->check(longshot::WholeNumberRange(100, 600000));
    app.add_option("--game-types", options.gameTypes, "game types used, 1..9")
        ->capture_default_str()
        ->check(longshot::WholeNumberRange(1, 9));
    app.add_option("--code-prefix", options.codePrefix,
                   "auth codes are this, '-' and the player's number")
        ->capture_default_str();
    bool log = false;
    app.add_flag("--log", log, "keep the clients' log lines on the console");
    if (auto exit = longshot::ParseFlags(app, argc, argv, "longshot-loadgen"))
        return longshot::Finish(*exit);
    // The last player's code is the longest; one that does not fit a sign-in is never sent, so
    // the whole run would be players that cannot sign in.
    if (const std::size_t longest = LongestAuthCode(options);
        longest > longshot::wire::auth::kMaxAuthIdBytes)
        return longshot::Finish(
            {longshot::kUsageErrorStatus,
             fmt::format("longshot-loadgen: --code-prefix: the auth codes would be up to {} bytes, "
                         "at most {} fit a sign-in",
                         longest, longshot::wire::auth::kMaxAuthIdBytes)});
    // A thousand clients each log their match; the summary is what matters here.
    if (!log) longshot::Logging::SetConsole(false);
    options.duration = std::chrono::seconds(seconds);
    options.shotInterval = std::chrono::milliseconds(shotMs);
    // This has to come before the run: each player holds a socket, and a large --clients value can
    // exceed the usual soft limit on open files.
    RaiseOpenFileLimit();
    // Progress goes to stderr and the summary to stdout, so redirecting stdout captures the
    // summary alone.
    const LoadSummary summary = RunLoad(
        options, [](const std::string& line) { std::fprintf(stderr, "%s\n", line.c_str()); });
    std::fputs(FormatSummary(summary).c_str(), stdout);
    if (summary.authentications == 0) {
        // The first recorded error is the best explanation available; without one, the master's
        // address is named instead. The joined string is a temporary that lives until the fprintf
        // call has finished, so its pointer stays valid there.
        std::fprintf(stderr, "longshot-loadgen: the run failed: no player authenticated (%s)\n",
                     summary.errorSamples.empty()
                         ? ("no answer from the master at " + options.server).c_str()
                         : summary.errorSamples.front().c_str());
        return 1;
    }
    // One error among thousands of players is enough to return 1, even though the summary was
    // printed normally.
    return summary.errors == 0 ? 0 : 1;
}
