// The real client binary, run as a player or CI would: a run without a script, exit codes of a
// script run and --help.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <fstream>
#include <string>
#include <thread>

namespace {

using longshot::test::TestAddress;
using ::testing::HasSubstr;

using Result = longshot::test::ProgramResult;

// Runs the binary with a data directory of its own; args are trusted test text.
// The master is a loopback address of these tests' own where nothing listens: without one the
// client would start the reference servers on 127.0.0.1's fixed ports, which parallel runs share.
Result RunLongshot(const longshot::test::TempDir& dir, const std::string& args,
                   const std::string& input = "", const std::string& environment = "") {
    std::string command = environment + "'" + LONGSHOT_BINARY + "' --data-dir '" +
                          dir.path().string() + "' --master-host " +
                          TestAddress("127.0.0.250 --content-host 127.0.0.250:9 ") + args;
    if (!input.empty()) {
        std::ofstream(dir / "stdin.txt") << input;
        command += " < '" + (dir / "stdin.txt").string() + "'";
    }
    return longshot::test::RunProgram(command);
}

std::string Script(const longshot::test::TempDir& dir, const std::string& text) {
    const auto path = dir / "script.txt";
    std::ofstream(path) << text;
    return path.string();
}

TEST(AppBinary, WithoutAScriptFramesQuitsAfterThatManyAndSaysItsVersion) {
    longshot::test::TempDir dir;
    Result run = RunLongshot(dir, "--headless --frames 3 --mouse-sensitivity 2.5");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Longshot "));
    // Told when to stop, it does not tell how to stop it.
    EXPECT_THAT(run.output, ::testing::Not(HasSubstr("runs until SIGINT")));
}

TEST(AppBinary, ScriptExitCodes) {
    longshot::test::TempDir dir;
    // Nothing named Menu exists at start-up, so expect-inactive passes and expect-active fails;
    // the driver also waits and reads prefs in the real binary.
    Result passed = RunLongshot(
        dir,
        "--headless --dump-on-exit --script '" +
            Script(dir,
                   "wait 0.05\nexpect-inactive Menu\nexpect-pref flBattleResultsShow 0\nquit\n") +
            "'");
    EXPECT_EQ(passed.status, 0) << passed.output;

    Result failed = RunLongshot(
        dir, "--headless --script '" + Script(dir, "# a comment\nexpect-active Menu\n") + "'");
    EXPECT_EQ(failed.status, 1) << failed.output;
    EXPECT_THAT(
        failed.output,
        HasSubstr(
            "line 2: expect-active Menu\n  expected: Menu to be shown\n  found: there is no Menu"));

    Result malformed = RunLongshot(
        dir, "--headless --script '" + Script(dir, "wait 1\nwait-until-text Menu\n") + "'");
    EXPECT_EQ(malformed.status, 2) << malformed.output;
    EXPECT_THAT(malformed.output,
                HasSubstr("line 2: expected: wait-until-text NAME TEXT [TIMEOUT]"));

    Result fromInput = RunLongshot(dir, "--headless --script -", "expect-pref x 0\nexpect-text \n");
    EXPECT_EQ(fromInput.status, 2) << fromInput.output;
    EXPECT_THAT(fromInput.output, HasSubstr("line 2: expected: expect-text NAME TEXT"));

    Result missing =
        RunLongshot(dir, "--headless --script '" + (dir / "nothing.txt").string() + "'");
    EXPECT_EQ(missing.status, 2) << missing.output;
    EXPECT_THAT(missing.output, HasSubstr("cannot read the script"));
}

// A path that is no script file: a directory reads as nothing at all, and a device without an
// end (/dev/zero) would be read until memory ran out.
TEST(AppBinary, ScriptThatCannotBeReadOrHasAnEndlessLineIsRefused) {
    longshot::test::TempDir dir;
    Result directory = RunLongshot(dir, "--headless --script '" + dir.path().string() + "'");
    EXPECT_EQ(directory.status, 2) << directory.output;
    EXPECT_THAT(directory.output, HasSubstr("cannot read the script"));

    Result endless = RunLongshot(dir, "--headless --script /dev/zero");
    EXPECT_EQ(endless.status, 2) << endless.output;
    EXPECT_THAT(endless.output, HasSubstr("line 1: longer than 65536 bytes"));

    Result longLine = RunLongshot(
        dir, "--headless --script '" +
                 Script(dir, "wait 0.01\nexpect-text A \"" + std::string(70000, 'x') + "\"\n") +
                 "'");
    EXPECT_EQ(longLine.status, 2) << longLine.output;
    EXPECT_THAT(longLine.output, HasSubstr("line 2: longer than 65536 bytes"));

    Result fromInput = RunLongshot(dir, "--headless --script -", std::string(70000, 'x'));
    EXPECT_EQ(fromInput.status, 2) << fromInput.output;
    EXPECT_THAT(fromInput.output, HasSubstr("line 1: longer than 65536 bytes"));
}

// Without any display SDL would fall back to a window nobody can see; a run that insists on a
// window ends with the reason instead. A driver named in SDL_VIDEODRIVER is taken at its word.
TEST(AppBinary, WindowOnWithoutADisplayEndsWithTheReason) {
    longshot::test::TempDir dir;
    Result run = RunLongshot(dir, "--window on --frames 2", "",
                             "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER ");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("no display"));
}

// A data directory that is a plain file: the in-process servers cannot keep their accounts and
// do not start, and the player sees why instead of a loading screen that never ends.
TEST(AppBinary, ServersThatDidNotStartAreShownWithTheReason) {
    longshot::test::TempDir dir;
    const std::string notADirectory = (dir / "data").string();
    std::ofstream(notADirectory) << "a file\n";
    std::ofstream(dir / "script.txt")
        << "wait-until-active ServersError 10\ndump\nquit\n";
    Result run = longshot::test::RunProgram(
        std::string("'") + LONGSHOT_BINARY + "' --headless --data-dir '" + notADirectory +
        "' --local-address " + TestAddress("127.0.0.249") + " --script '" +
        (dir / "script.txt").string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("TextServersError text \"No server to play against: "
                                      "the embedded servers did not start: cannot create the data directory"));
}

// What a pseudo-terminal's reader has seen so far, read until it holds text or time runs out.
bool ReadUntil(int fd, std::string& seen, const std::string& text) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (seen.find(text) == std::string::npos) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        pollfd ready{fd, POLLIN, 0};
        if (::poll(&ready, 1, 100) <= 0) continue;
        char chunk[4096];
        const ssize_t got = ::read(fd, chunk, sizeof chunk);
        if (got <= 0) return false;
        seen.append(chunk, static_cast<std::size_t>(got));
    }
    return true;
}

// A player's headless run, with neither a script nor --frames: it runs until it is told to stop,
// says once how, and quits in order on the signal with the signal's status.
TEST(AppBinary, WithoutAScriptOrFramesRunsUntilASignal) {
    longshot::test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string master = TestAddress("127.0.0.250");
    const std::string content = TestAddress("127.0.0.250:9");
    int output[2];
    ASSERT_EQ(::pipe(output), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::dup2(output[1], STDERR_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        // A test runner may start us with SIGTERM ignored; the player's shell does not.
        std::signal(SIGTERM, SIG_DFL);
        ::execl(LONGSHOT_BINARY, "longshot", "--headless", "--data-dir", data.c_str(),
                "--master-host", master.c_str(), "--content-host", content.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    std::string seen;
    EXPECT_TRUE(ReadUntil(output[0], seen, "the game runs until SIGINT (Ctrl-C) or SIGTERM"))
        << seen;
    // Long past the few frames a smoke test would have run.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    int status = -1;
    EXPECT_EQ(::waitpid(pid, &status, WNOHANG), 0) << "it ended by itself:\n" << seen;
    ::kill(pid, SIGTERM);
    EXPECT_TRUE(ReadUntil(output[0], seen, "Quitting on SIGTERM")) << seen;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(output[0]);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 128 + SIGTERM) << status << "\n"
                                                                           << seen;
}

// --script - at a real terminal: the session prompts, answers help, and survives a typing
// mistake and a failed step; from a pipe the same lines end the run (ScriptExitCodes above).
TEST(AppBinary, ATerminalSessionPromptsHelpsAndSurvivesMistakes) {
    longshot::test::TempDir dir;
    const std::string data = dir.path().string();
    const std::string master = TestAddress("127.0.0.250");
    const std::string content = TestAddress("127.0.0.250:9");
    int terminal = -1;
    const pid_t pid = ::forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        ::execl(LONGSHOT_BINARY, "longshot", "--headless", "--data-dir", data.c_str(),
                "--master-host", master.c_str(), "--content-host", content.c_str(), "--script", "-",
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    std::string seen;
    const auto type = [&](const std::string& line) {
        ASSERT_EQ(::write(terminal, line.data(), line.size()), static_cast<ssize_t>(line.size()));
    };
    EXPECT_TRUE(ReadUntil(terminal, seen, "> ")) << seen;
    type("help\n");
    EXPECT_TRUE(ReadUntil(terminal, seen, "expect-pref KEY VALUE")) << seen;
    type("wait-until-txt Menu \"x\"\n");
    EXPECT_TRUE(ReadUntil(terminal, seen, "line 2: unknown command wait-until-txt")) << seen;
    type("click Nowhere\n");
    EXPECT_TRUE(ReadUntil(terminal, seen, "found: there is no Nowhere")) << seen;
    type("expect-inactive Nowhere\nquit\n");
    int status = -1;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ::close(terminal);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status << "\n" << seen;
}

TEST(AppBinary, HelpListsEveryFlag) {
    longshot::test::TempDir dir;
    Result help = RunLongshot(dir, "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--script", "--dump-on-exit", "--frames", "--version",
                             "--mouse-sensitivity", "--config", "--data-dir", "--master-host"})
        EXPECT_THAT(help.output, HasSubstr(flag));
    Result bad = RunLongshot(dir, "--frames none");
    EXPECT_EQ(bad.status, 2) << bad.output;
}

}  // namespace
