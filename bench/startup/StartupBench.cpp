// How long `longshot --headless` takes from exec to the end of its first frame and its exit
// (--frames 1), with the data directory of a previous run, against the cost of starting any
// process at all (/bin/true) and of loading the binary alone (--version). Target: 25 ms, for
// the client alone: with no master host set the app also starts the reference servers
// in-process, so the main case points both hosts at a loopback address where nothing listens
// (the client only has to start, not reach them); a second case keeps the embedded servers.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "support/TestAddress.h"

using longshot::test::TestAddress;

extern char** environ;

namespace {

// Runs the program with its output thrown away; returns false when it could not run or failed.
bool Spawn(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return false;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class DataDir {
public:
    DataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "longshot-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path_ = pattern;
    }
    ~DataDir() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

void BM_ProcessBaseline(benchmark::State& state) {
    for (auto _ : state)
        if (!Spawn({"/bin/true"})) state.SkipWithError("/bin/true did not run");
}
BENCHMARK(BM_ProcessBaseline)->Unit(benchmark::kMillisecond)->UseRealTime();

// Loading the binary and parsing the flags, without logging, prefs or the engine.
void BM_VersionOnly(benchmark::State& state) {
    for (auto _ : state)
        if (!Spawn({LONGSHOT_BINARY, "--version"}))
            state.SkipWithError("longshot --version failed");
}
BENCHMARK(BM_VersionOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

void RunToFirstFrame(benchmark::State& state, std::vector<std::string> extraArgs) {
    DataDir dir;
    std::vector<std::string> args{LONGSHOT_BINARY, "--frames", "1", "--data-dir", dir.path()};
    // Headless unless the case asks for the window.
    if (std::find(extraArgs.begin(), extraArgs.end(), "--window") == extraArgs.end())
        args.push_back("--headless");
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    if (dir.path().empty() || !Spawn(args)) {  // the first run creates the log and the prefs file
        state.SkipWithError("longshot did not run");
        return;
    }
    for (auto _ : state)
        if (!Spawn(args)) state.SkipWithError("longshot failed");
}

void BM_HeadlessToFirstFrame(benchmark::State& state) {
    RunToFirstFrame(state, {"--master-host", TestAddress("127.0.0.250"), "--content-host",
                            TestAddress("127.0.0.250:9")});
}
BENCHMARK(BM_HeadlessToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The default start, its servers on 127.0.0.1 moved with the run's test addresses so that a run
// beside a client playing there does not fail to bind.
void BM_HeadlessToFirstFrameWithEmbeddedServers(benchmark::State& state) {
    RunToFirstFrame(state, {"--local-address", TestAddress("127.0.0.1")});
}
BENCHMARK(BM_HeadlessToFirstFrameWithEmbeddedServers)->Unit(benchmark::kMillisecond)->UseRealTime();

// The window's start: the module loaded, SDL, an OpenGL context under the offscreen driver (EGL
// on llvmpipe), the first frame presented, then the exit. Target: 150 ms to the first frame; the
// figure holds the exit too (SDL, Mesa and the audio driver shutting down, some 70 ms here), the
// log line "Window: the first frame is shown" times the first frame alone.
void BM_WindowedToFirstFrame(benchmark::State& state) {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    RunToFirstFrame(state, {"--window", "on", "--no-vsync", "--master-host", "127.0.0.250",
                            "--content-host", "127.0.0.250:9"});
}
BENCHMARK(BM_WindowedToFirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
