// The real client binary, run as a player or CI would: exit codes of a script run and --help.
#include "support/TestAddress.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

using ::testing::HasSubstr;
using longshot::test::TestAddress;

using Result = longshot::test::ProgramResult;

// Runs the binary with a data directory of its own; args are trusted test text.
// The master is a loopback address of these tests' own where nothing listens: without one the
// client would start the reference servers on 127.0.0.1's fixed ports, which parallel runs share.
Result RunLongshot(const longshot::test::TempDir& dir, const std::string& args,
                   const std::string& input = "") {
    std::string command = std::string("'") + LONGSHOT_BINARY + "' --data-dir '" +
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

TEST(AppBinary, WithoutAScriptRunsAFewFramesAndSaysItsVersion) {
    longshot::test::TempDir dir;
    Result run = RunLongshot(dir, "--headless");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_THAT(run.output, HasSubstr("Longshot "));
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

TEST(AppBinary, HelpListsEveryFlag) {
    longshot::test::TempDir dir;
    Result help = RunLongshot(dir, "--help");
    EXPECT_EQ(help.status, 0);
    for (const char* flag : {"--headless", "--script", "--dump-on-exit", "--frames", "--version",
                             "--config", "--data-dir", "--master-host"})
        EXPECT_THAT(help.output, HasSubstr(flag));
    Result bad = RunLongshot(dir, "--frames none");
    EXPECT_EQ(bad.status, 2) << bad.output;
}

}  // namespace
