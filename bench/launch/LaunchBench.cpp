// How long a player waits from starting `longshot` to its main menu: a real longshot-server on
// 127.0.0.140, the real client started with an automation script that waits for the main menu
// with its balances and prints it; the clock stops when the printed menu arrives on the client's
// output (the client's exit is not counted). Target with the bundle in the cache: 50 ms. The second case
// empties the bundle cache before each launch, so it adds the download.
// The script checks the screen once a frame (60 a second), so a figure holds up to 17 ms of it.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TestAddress.h"

using longshot::test::TestAddress;

extern char** environ;

namespace {

const std::string kAddress = TestAddress("127.0.0.140");
const std::string kContentHost = TestAddress("127.0.0.140:8080");
// The dump of the main menu holds this line; nothing logged before it does.
constexpr const char* kMenuShown = "InfoButton button";

// A child process whose standard output and error we read through one pipe, or that writes them
// to a file (a long-running server nobody reads must never block on a full pipe).
class Child {
public:
    explicit Child(const std::vector<std::string>& args, const std::string& logFile = {}) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return;
        std::vector<char*> argv;
        for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        if (logFile.empty()) {
            posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
        } else {
            posix_spawn_file_actions_addopen(&actions, 1, logFile.c_str(),
                                             O_WRONLY | O_CREAT | O_TRUNC, 0600);
        }
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid_ = 0;
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        out_ = fds[0];
    }
    ~Child() {
        Stop();
        if (out_ >= 0) close(out_);
    }

    // Reads the output until it holds `text`; false at the end of the output or after timeout.
    bool WaitFor(const std::string& text, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        char chunk[4096];
        while (output_.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            if (left.count() <= 0) return false;
            pollfd readable{out_, POLLIN, 0};
            if (poll(&readable, 1, static_cast<int>(left.count())) <= 0) continue;
            const ssize_t got = read(out_, chunk, sizeof chunk);
            if (got <= 0) return false;
            output_.append(chunk, static_cast<std::size_t>(got));
        }
        return true;
    }

    // Waits for the exit, reading away the output; true when it exited with 0.
    bool Finish() {
        WaitFor("\x01never", std::chrono::seconds(30));
        int status = 0;
        const bool exited = pid_ > 0 && waitpid(pid_, &status, 0) == pid_;
        pid_ = 0;
        return exited && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

    bool started() const { return pid_ > 0; }
    const std::string& output() const { return output_; }

private:
    pid_t pid_ = 0;
    int out_ = -1;
    std::string output_;
};

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "longshot-launch-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    std::filesystem::path path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The server on its own address for the whole benchmark, and one installation of the client.
struct Launch {
    TempDir dir;
    std::filesystem::path serverLog = dir.path() / "server.log";
    Child server{{LONGSHOT_SERVER_BINARY, "--bind", kAddress, "--http-port", "8080", "--data-dir",
                  (dir.path() / "server").string()},
                 serverLog.string()};
    std::filesystem::path script = dir.path() / "menu.script";
    std::filesystem::path clientData = dir.path() / "client";

    // The main menu counts as shown once the balances reached it: a new account's dollars (the
    // account plays no battle here, so they stay at the starting amount). wait-until-text
    // compares the whole text.
    Launch() {
        std::ofstream(script) << "wait-until-active InfoButton 20\n"
                                 "wait-until-text USDBalance \"$ 3500\" 10\ndump\nquit\n";
    }

    bool ready() {
        for (int i = 0; i < 100 && server.started(); ++i) {
            if (ServerLog().find("longshot-server: master") != std::string::npos) return true;
            usleep(100'000);
        }
        return false;
    }

    std::string ServerLog() const {
        std::ifstream in(serverLog);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Bundle downloads the server has served in full.
    int Downloads() const {
        const std::string log = ServerLog();
        int count = 0;
        for (auto at = log.find("Bundle download "); at != std::string::npos;
             at = log.find("Bundle download ", at + 1))
            ++count;
        return count;
    }

    Child StartClient() const {
        return Child({LONGSHOT_BINARY, "--headless", "--master-host", kAddress, "--content-host",
                      kContentHost, "--data-dir", clientData.string(), "--signin-code",
                      "bench-launch-code", "--signin-name", "bench", "--script", script.string()});
    }
};

void RunLaunches(benchmark::State& state, bool emptyCache) {
    Launch launch;
    if (!launch.ready()) {
        state.SkipWithError(("longshot-server did not start on " + kAddress).c_str());
        return;
    }
    // The account and the cached bundle of a player who has played before.
    if (Child first = launch.StartClient(); !first.WaitFor(kMenuShown, std::chrono::seconds(20))) {
        state.SkipWithError(("no main menu: " + first.output()).c_str());
        return;
    }
    for (auto _ : state) {
        if (emptyCache) {
            state.PauseTiming();
            std::filesystem::remove_all(launch.clientData / "bundles");
            state.ResumeTiming();
        }
        Child client = launch.StartClient();
        const bool shown = client.WaitFor(kMenuShown, std::chrono::seconds(20));
        state.PauseTiming();
        const bool finished = client.Finish();
        if (!shown || !finished) {
            state.SkipWithError(("no main menu: " + client.output()).c_str());
            break;
        }
        state.ResumeTiming();
    }
    // Shows that the empty cache really made every launch download (and the full one none).
    state.counters["downloads"] = launch.Downloads();
}

void BM_LaunchToMainMenuCachedBundle(benchmark::State& state) {
    RunLaunches(state, false);
}
BENCHMARK(BM_LaunchToMainMenuCachedBundle)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

void BM_LaunchToMainMenuWithDownload(benchmark::State& state) {
    RunLaunches(state, true);
}
BENCHMARK(BM_LaunchToMainMenuWithDownload)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(20);

}  // namespace

BENCHMARK_MAIN();
