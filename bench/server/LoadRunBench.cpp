// The load run: 1,000 players in 200 rooms against one longshot-server for 60 seconds. The
// server runs in a child process so its CPU time is its own. Reported as counters:
//   min_snapshots_per_s  the slowest player's snapshot rate over its battle (target >= 9.5)
//   players_below_target players under 9.5 a second (target 0)
//   unacknowledged       our reliable requests still pending when a player left (target 0)
//   server_cores         the server's CPU time per wall second (target < 0.5)
//   loadgen_cores        this process's CPU time per wall second (target < 1)
// Flags before Google Benchmark's own: --clients=N --seconds=S.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "loadgen/LoadGenerator.h"
#include "platform/log/Logging.h"
#include "support/TestAddress.h"

using longshot::test::TestAddress;

extern char** environ;

namespace {

const std::string kAddress = TestAddress("127.0.0.71");

int g_clients = 1000;
int g_seconds = 60;

// utime + stime of a process, in seconds.
double ProcessCpuSeconds(pid_t pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(text.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::stoll(field);
        if (i == 15) stime = std::stoll(field);
    }
    return static_cast<double>(utime + stime) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

void BM_LoadRun(benchmark::State& state) {
    char dirTemplate[] = "/tmp/longshot-load-XXXXXX";
    const char* dataDir = mkdtemp(dirTemplate);
    if (!dataDir) {
        state.SkipWithError("no temporary data directory");
        return;
    }
    // Battles end before the run does, so every player also goes back to the master.
    const int battleSeconds = std::max(5, g_seconds - 6);
    std::vector<std::string> args = {LONGSHOT_SERVER_BINARY,
                                     "--bind",
                                     kAddress,
                                     "--http-port",
                                     "0",
                                     "--data-dir",
                                     dataDir,
                                     "--battle-seconds",
                                     std::to_string(battleSeconds)};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    // The server logs a line per authentication, match and battle end: into its data directory.
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string logPath = std::string(dataDir) + "/server-console.log";
    posix_spawn_file_actions_addopen(&files, 1, logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t server = 0;
    const int spawned = posix_spawn(&server, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    if (spawned != 0) {
        state.SkipWithError("cannot start longshot-server");
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));  // bound and listening

    longshot::loadgen::LoadSummary summary;
    double serverCpu = 0;
    for (auto _ : state) {
        longshot::loadgen::LoadOptions options;
        options.server = kAddress;
        options.clients = g_clients;
        options.duration = std::chrono::seconds(g_seconds);
        const double cpu0 = ProcessCpuSeconds(server);
        summary = longshot::loadgen::RunLoad(options);
        serverCpu = ProcessCpuSeconds(server) - cpu0;
    }
    kill(server, SIGTERM);
    int status = 0;
    waitpid(server, &status, 0);
    std::filesystem::remove_all(dataDir);

    const double wall = summary.wallSeconds > 0 ? summary.wallSeconds : 1;
    state.counters["clients"] = summary.clients;
    state.counters["matches"] = summary.matches;
    state.counters["returned"] = summary.returned;
    state.counters["min_snapshots_per_s"] = summary.minSnapshotsPerSecond;
    state.counters["mean_snapshots_per_s"] = summary.meanSnapshotsPerSecond;
    state.counters["players_below_target"] = summary.playersBelowTarget;
    state.counters["shots_sent"] = static_cast<double>(summary.shotsSent);
    state.counters["shots_relayed"] = static_cast<double>(summary.relaysReceived);
    state.counters["unacknowledged"] = static_cast<double>(summary.unacknowledged);
    state.counters["errors"] = summary.errors;
    state.counters["server_cores"] = serverCpu / wall;
    state.counters["loadgen_cores"] = summary.cpuSeconds / wall;
    std::fputs(longshot::loadgen::FormatSummary(summary).c_str(), stderr);
    std::fprintf(stderr, "server CPU:              %.1f s (%.2f of a core)\n", serverCpu,
                 serverCpu / wall);
    const bool ok = summary.playersBelowTarget == 0 && summary.minSnapshotsPerSecond >= 9.5 &&
                    summary.unacknowledged == 0 && summary.errors == 0 && serverCpu / wall < 0.5 &&
                    summary.cpuSeconds / wall < 1.0;
    std::fprintf(stderr, "targets:                 %s\n", ok ? "met" : "NOT met");
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--clients=", 0) == 0) {
            g_clients = std::max(5, std::atoi(arg.c_str() + 10));
        } else if (arg.rfind("--seconds=", 0) == 0) {
            g_seconds = std::max(10, std::atoi(arg.c_str() + 10));
        } else {
            rest.push_back(argv[i]);
        }
    }
    longshot::Logging::SetConsole(false);
    longshot::loadgen::RaiseOpenFileLimit();
    benchmark::RegisterBenchmark(
        ("LoadRun/clients:" + std::to_string(g_clients) + "/seconds:" + std::to_string(g_seconds))
            .c_str(),
        BM_LoadRun)
        ->Iterations(1)
        ->Unit(benchmark::kSecond)
        ->UseRealTime();
    int restCount = static_cast<int>(rest.size());
    benchmark::Initialize(&restCount, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
