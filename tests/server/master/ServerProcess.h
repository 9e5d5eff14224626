#pragma once
// A real longshot-server process on a data directory of the test's own, its console in
// console.log beside that directory.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <iterator>
#include <string>
#include <vector>

#include "ReferenceServer.h"
#include "TestPlayer.h"
#include "master/AccountStore.h"
#include "master/Sha256.h"

extern char** environ;

namespace longshot::test {

// The player of `code` with these crystals and no dollars, today's reward already had, stored in
// a new data directory before any server opens it: only the exchanges a test sends move money.
// The account's id, or 0 when it could not be stored.
inline std::int64_t SeedPlayer(const std::filesystem::path& dataDir, const std::string& code,
                               const std::string& name, std::uint32_t crystals) {
    if (!server::PrepareDataDir(dataDir).empty()) return 0;
    server::ContentRules noRules;
    server::ServerClock clock;
    server::AccountStore store(noRules, clock);
    if (!store.Open(dataDir / "accounts.db").empty()) return 0;
    const auto account = store.FindOrCreate(server::Sha256Hex(code), name);
    if (!account) return 0;
    const auto stored = store.Modify(account->id, [&](server::Account& a) {
        a.crystals = crystals;
        a.usd = 0;
        a.rewardDay = clock.Day();
        return true;
    });
    return stored ? account->id : std::int64_t{0};
}

// The account as the data directory holds it once no server has it open; nothing when the file
// does not open.
inline std::optional<server::Account> StoredAccount(const std::filesystem::path& dataDir,
                                                    std::int64_t id) {
    server::ContentRules noRules;
    server::ServerClock clock;
    server::AccountStore store(noRules, clock);
    if (!store.Open(dataDir / "accounts.db").empty()) return std::nullopt;
    return store.Load(id);
}

// The dollars of a balances record: its first three bytes.
inline std::uint32_t Dollars(const server::BalancesRecord& r) {
    return std::uint32_t{r[0]} << 16 | std::uint32_t{r[1]} << 8 | r[2];
}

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
