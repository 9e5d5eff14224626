// The three programs' command lines, run as an operator would: a bad flag or value ends each
// with status 2 and a message naming the program and the flag; --help ends it with 0.
#include "support/RunProgram.h"
#include "support/TestAddress.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

namespace {

using ::testing::HasSubstr;

TEST(ProgramFlags, BadFlagsExitWith2AndHelpWith0) {
    // The build supplies the three program paths as string macros. Holding them in std::string
    // lets the loop below join them to the arguments with +.
    const std::string client = LONGSHOT_BINARY, server = LONGSHOT_SERVER_BINARY,
                      loadgen = LONGSHOT_LOADGEN_BINARY;
    // Each row is one run of a program. The text is a fragment, so a row pins the wording that
    // matters and leaves the rest of the output free. Range rows pick a value outside the limits,
    // such as 101 for odds that end at 100, or 0.05 for a sensitivity that starts at 0.1.
    const struct {
        std::string program;
        const char* args;
        int status;
        const char* text;  // the output holds it
    } cases[] = {
        {server, "--no-such-flag", 2, "longshot-server: The following argument was not expected"},
        {server, "--battle-seconds 0", 2, "--battle-seconds: must be from 1 to 3600, found 0"},
        {server, "--http-port many", 2, "longshot-server: Could not convert: --http-port = many"},
        {server, "--bind", 2, "longshot-server: --bind"},
        {server, "--help", 0, "--data-dir"},
        {server, "--bot-fire-seconds 10,8", 2, "--bot-fire-seconds: At least 3 required"},
        {server, "--bot-fire-seconds 0.1,8,6", 2, "--bot-fire-seconds: Value 0.1 not in range"},
        {server, "--bot-hit-odds 15,20,101", 2, "--bot-hit-odds: must be from 0 to 100, found 101"},
        {server, "--help", 0, "--bot-hit-odds INT:from 0 to 100=[15,20,30] x 3"},
        {server, "--bind 999.1.1.1", 2, "longshot-server: --bind: not an IPv4 address, found 999.1.1.1"},
        {loadgen, "--server not-an-ip", 2,
         "longshot-loadgen: --server: not an IPv4 address, found not-an-ip"},
        {loadgen, "--clients 0", 2, "longshot-loadgen: --clients: must be from 1 to 20000"},
        {loadgen, "--shot-ms x", 2, "--shot-ms"},
        {loadgen, "extra", 2, "longshot-loadgen:"},
        {loadgen, "--help", 0, "--clients"},
        {client, "--frames 0", 2, "longshot: --frames: must be 1 or more, found 0"},
        {client, "--mouse-sensitivity 20", 2,
         "longshot: --mouse-sensitivity: must be from 0.1 to 10, found 20"},
        {client, "--mouse-sensitivity 0.05", 2, "must be from 0.1 to 10, found 0.05"},
        {client, "--mouse-sensitivity fast", 2,
         "--mouse-sensitivity: must be a decimal number from 0.1 to 10, found fast"},
        {client, "--window-width 20000", 2, "must be from 1 to 16384, found 20000"},
        {client, "--help", 0, "Command-line only:"},
        {client, "--bot-spend some", 2,
         "longshot: --bot-spend: must be one of none|repairs|all, found \"some\""},
        {client, "--bot-skill 1.5", 2, "longshot: --bot-skill: must be from 0 to 1, found 1.5"},
        {client, "--bot-game-type 9", 2, "longshot: --bot-game-type: must be from -1 to 8, found 9"},
        {client, "--bot-battles -1", 2, "longshot: --bot-battles: must be 0 or more, found -1"},
        {client, "--bot --script x.script", 2,
         "longshot: --bot and --script cannot be given together: the bot plays by itself"},
    };
    for (const auto& c : cases) {
        // The expectations below print the program's output but not its arguments, so the trace
        // adds the command line that failed.
        SCOPED_TRACE(c.program + " " + c.args);
        // The quotes keep a program path with spaces in one word. The arguments stay outside them
        // so that "--bot --script x.script" still splits into three.
        const auto run = longshot::test::RunProgram("'" + c.program + "' " + c.args);
        EXPECT_EQ(run.status, c.status) << run.output;
        EXPECT_THAT(run.output, HasSubstr(c.text));
        // A limit open at the top is held as the largest double, which prints as 1.79769e+308. No
        // message or help text may show that number; "--frames 0", for example, is answered with
        // "must be 1 or more".
        EXPECT_THAT(run.output, ::testing::Not(HasSubstr("e+308")));
    }
}

// Texts the wire has no room for are refused before the run, not cut or never sent; a run in
// which nobody signed in is a failure that says why (nothing listens on 127.0.119.41).
TEST(ProgramFlags, RefusesWhatTheWireCannotCarryAndFailsARunWithoutSignIns) {
    const std::string server = LONGSHOT_SERVER_BINARY, loadgen = LONGSHOT_LOADGEN_BINARY;
    // 245 nines are one byte over the limit of 244, so this catches a check that is off by one.
    auto run = longshot::test::RunProgram("'" + server + "' --required-version " +
                                          std::string(245, '9'));
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_THAT(run.output,
                HasSubstr("--required-version: must be at most 244 bytes, found 245"));
    // 233 bytes, "-" and "99" for the hundredth player make 236: one too many.
    run = longshot::test::RunProgram("'" + loadgen + "' --clients 100 --code-prefix " +
                                     std::string(233, 'p'));
    // Neither flag is wrong alone: with 10 clients the last number would be "9" and the longest
    // code 233 + 1 + 1 = 235 bytes, which fits. The check has to combine the prefix with the
    // client count.
    EXPECT_EQ(run.status, 2) << run.output;
    EXPECT_THAT(run.output, HasSubstr("--code-prefix: the auth codes would be up to 236 bytes, "
                                      "at most 235 fit a sign-in"));
    // These flags are all valid, so the run does start; two seconds and one client keep it short.
    run = longshot::test::RunProgram("'" + loadgen + "' --clients 1 --seconds 2 --server " +
                                     longshot::test::TestAddress("127.0.119.41"));
    // Status 1 marks a run that started and failed, as opposed to 2 for a command line that was
    // refused.
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_THAT(run.output, HasSubstr("the run failed: no player authenticated"));
}

}  // namespace
