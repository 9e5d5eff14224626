#pragma once
// A real longshot-server process on a data directory of the test's own, its console in
// console.log beside that directory.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "TestPlayer.h"

extern char** environ;

namespace longshot::test {

inline pid_t SpawnServer(const std::string& address, const std::filesystem::path& dataDir) {
    std::vector<std::string> args = {LONGSHOT_SERVER_BINARY, "--bind", address,
                                     "--http-port",          "0",      "--data-dir",
                                     dataDir.string()};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const std::string log = (dataDir.parent_path() / "console.log").string();
    posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
    posix_spawn_file_actions_adddup2(&files, 1, 2);
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&files);
    return spawned == 0 ? pid : 0;
}

// The server says so once every socket is bound.
inline bool WaitUntilListening(const std::filesystem::path& dataDir) {
    const auto log = dataDir.parent_path() / "console.log";
    return TestPlayer::WaitFor(
        [&] {
            std::ifstream in(log);
            const std::string text{std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>()};
            return text.find("Master listening") != std::string::npos;
        },
        std::chrono::seconds(20));
}

inline void StopServer(pid_t server) {
    ::kill(server, SIGTERM);
    int status = 0;
    ::waitpid(server, &status, 0);
}

}  // namespace longshot::test
