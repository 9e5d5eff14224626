/*
 * Drives the settings parser end to end with made-up arguments, environments and TOML files, and
 * checks which of two results comes back: a finished Config, or an ExitRequest with a status and a
 * message. Tests of the built-in settings mostly go through Parse, which builds an argv and calls
 * ParseCommandLine. Those that need further options construct a CommandLine, register them on it
 * and only then call its Parse. The fixture supplies a temporary directory and an environment
 * whose HOME lies inside it. The values are expected to be layered: defaults lowest, then the
 * saved window state, the file, and the flags on top.
 */
#include "platform/config/CommandLine.h"
#include "platform/config/Settings.h"
#include "platform/config/WindowState.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include <fstream>
#include <map>
#include <vector>

namespace longshot {
namespace {

namespace fs = std::filesystem;

// An environment of the test's own, as CI gives none of the XDG variables.
Environment FakeEnvironment(std::map<std::string, std::string> variables) {
    // The lambda owns the map, so the environment stays usable after the caller's argument is
    // gone. An absent name gives nullopt while a name set to "" gives an empty string; the parser
    // is tested on both.
    return [variables = std::move(variables)](const char* name) -> std::optional<std::string> {
        auto found = variables.find(name);
        if (found == variables.end()) return std::nullopt;
        return found->second;
    };
}

// Puts the program name in front, as a real argv has it, so callers list only the flags. The
// pointers refer to the strings in args, so args must not change once the loop has run.
ParseResult Parse(std::vector<std::string> args, const Environment& environment) {
    args.insert(args.begin(), "longshot");
    std::vector<const char*> argv;
    for (const std::string& arg : args) argv.push_back(arg.c_str());
    return ParseCommandLine(static_cast<int>(argv.size()), argv.data(), environment);
}

// Creates the parent directories first, because ofstream does not. An existing file is replaced
// whole, which lets the loops below reuse one path. The temporary stream closes at the end of the
// statement, so the text is on disk before the parser reads it.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file) << text;
}

class CommandLineTest : public ::testing::Test {
protected:
    test::TempDir dir;
    // Must stay below dir, since its initializer uses it. HOME is the only variable set, so a test
    // with this environment reads a configuration file only if it names one with --config.
    Environment home = FakeEnvironment({{"HOME", (dir / "home").string()}});
};

TEST_F(CommandLineTest, BadSettingsEndTheRunNamingFileKeyAndLine) {
    // One byte over the 235 that the message gives as the limit.
    const std::string longId(236, 'x');
    const struct {
        const char* name;
        std::string toml;
        std::vector<std::string> expected;  // each must appear in the message
    } cases[] = {
        {"unknown key",
         "master-host = \"a\"\nmastr-host = \"b\"\n",
         {":2:", "unknown key \"mastr-host\""}},
        {"a table is unknown too",
         "lang = \"en\"\n[window]\nwidth = 5\n",
         {":2:", "unknown key \"window\""}},
        {"integer given a string",
         "\n\nwindow-width = \"wide\"\n",
         {":3:", "key \"window-width\"", "must be an integer, found a string"}},
        {"string given an integer",
         "master-host = 5\n",
         {":1:", "key \"master-host\"", "must be a string, found an integer"}},
        {"number out of range",
         "window-height = 0\n",
         {":1:", "key \"window-height\"", "between 1 and 16384"}},
        {"id too long for the request",
         "fallback-auth-id = \"" + longId + "\"\n",
         {":1:", "key \"fallback-auth-id\"", "at most 235 bytes"}},
        {"first fault in the file wins, not first by name",
         "lang = \"en\"\nwindow-width = \"x\"\napplication-id = 3\n",
         {":2:", "key \"window-width\""}},
        {"malformed value",
         "lang = \"en\"\nwindow-width = \n",
         {":2:", "malformed TOML at key \"window-width\""}},
        {"unterminated string",
         "master-host = \"abc\n",
         {":1:", "malformed TOML at key \"master-host\""}},
        {"duplicate key", "lang = \"en\"\nlang = \"ru\"\n", {":2:", "lang"}},
        {"ads outcome not one of its values",
         "ads-outcome = \"Finished\"\n",
         {":1:", "key \"ads-outcome\"", "finished|skipped|failed|unavailable"}},
        {"bool given a string", "signin-fail = \"yes\"\n", {":1:", "must be a boolean"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "bad.toml";
        Write(file, c.toml);
        const ParseResult result = Parse({"--config", file.string()}, home);
        // An ASSERT, because std::get below throws if the result holds a Config.
        ASSERT_TRUE(std::holds_alternative<ExitRequest>(result));
        const ExitRequest& exit = std::get<ExitRequest>(result);
        EXPECT_EQ(exit.code, 2);
        // The path with a colon, together with the ":2:" style texts of the rows, fixes the start
        // of the message as path:line:.
        EXPECT_NE(exit.message.find(file.string() + ":"), std::string::npos) << exit.message;
        for (const std::string& text : c.expected)
            EXPECT_NE(exit.message.find(text), std::string::npos)
                << "want " << text << " in: " << exit.message;
    }
}

// The same status 2 as for a bad file, but these messages name the flag or the path instead of a
// line. The value 0 sits just under the lowest allowed width. A master host with a port is refused
// even when the port is the right one, 4999. The two --config rows keep apart a path that cannot
// be read and one that exists but is a directory.
TEST_F(CommandLineTest, BadFlagsEndTheRunWithStatus2) {
    const struct {
        std::vector<std::string> args;
        const char* expected;
    } cases[] = {
        {{"--window-width", "wide"}, "--window-width"},
        {{"--window-width", "0"}, "--window-width: must be from 1 to 16384, found 0"},
        {{"--master-host", "play.example:4999"},
         "master-host \"play.example:4999\": give the host alone; the ports are fixed (master "
         "4999, game 5000)"},
        {{"--local-address", "10.0.0.5"}, "local-address \"10.0.0.5\": must be an IPv4 loopback"},
        {{"--ads-outcome", "maybe"}, "--ads-outcome"},
        {{"--no-such-flag"}, "--no-such-flag"},
        {{"--config", "/nonexistent/longshot.toml"}, "/nonexistent/longshot.toml: cannot read"},
        {{"--config", "/"}, "/: is a directory, not a configuration file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.args.front());
        const ParseResult result = Parse(c.args, home);
        ASSERT_TRUE(std::holds_alternative<ExitRequest>(result));
        EXPECT_EQ(std::get<ExitRequest>(result).code, 2);
        // Searches for a part of the message only, so rows such as "wide" ask for no more than the
        // name of the flag at fault.
        EXPECT_NE(std::get<ExitRequest>(result).message.find(c.expected), std::string::npos)
            << std::get<ExitRequest>(result).message;
    }
}

// Every layer shows in one parse. The master host is in both file and flags, and the flag wins;
// the width of 800 is in the file only; the height of 600 is a flag only; the application id is in
// neither and keeps its default.
TEST_F(CommandLineTest, FlagsOverrideTheFileWhichOverridesDefaults) {
    const fs::path file = dir / "longshot.toml";
    Write(file,
          "master-host = \"master.from-file\"\n"
          "window-width = 800\n"
          "lang = \"ru\"\n"
          "data-dir = \"/srv/from-file\"\n"
          "ads-outcome = \"skipped\"\n"
          "signin-name = \"From File\"\n");
    const ParseResult result =
        Parse({"--config", file.string(), "--master-host", "master.from-flag", "--window-height",
               "600", "--data-dir", (dir / "flagdata").string(), "--signin-code", "c0de",
               "--signin-fail", "--ads-outcome", "unavailable"},
              home);
    // The streamed std::get runs only when the assertion fails, that is when the result does hold
    // an ExitRequest. On success it is never evaluated, so it cannot throw.
    ASSERT_TRUE(std::holds_alternative<Config>(result)) << std::get<ExitRequest>(result).message;
    const Config& config = std::get<Config>(result);
    EXPECT_EQ(config.masterHost, "master.from-flag");
    EXPECT_EQ(config.windowWidth, 800);
    EXPECT_EQ(config.windowHeight, 600);
    EXPECT_EQ(config.language, "ru");
    EXPECT_EQ(config.dataDir, dir / "flagdata");
    // Compared with a default Config instead of a literal, so a new default needs no change here.
    EXPECT_EQ(config.applicationId, Config{}.applicationId);
    EXPECT_EQ(config.configFile, file);
    EXPECT_EQ(config.signinCode, "c0de");
    EXPECT_EQ(config.signinName, "From File");
    EXPECT_TRUE(config.signinFail);
    EXPECT_EQ(config.adsOutcome, "unavailable");
}

// The content host copies the master host unless it is given itself. Unlike the master host it may
// carry a port, as cdn.example:8080 does.
TEST_F(CommandLineTest, AMasterHostAloneBringsTheContentHostAlong) {
    const struct {
        std::vector<std::string> args;
        const char* contentHost;
    } cases[] = {
        {{"--master-host", "play.example"}, "play.example"},
        {{"--master-host", "play.example", "--content-host", "cdn.example:8080"},
         "cdn.example:8080"},
        // No master: the in-process servers fill both in later.
        {{}, ""},
        // Not a port: an IPv6 address, which the resolver then refuses as having no IPv4 address.
        {{"--master-host", "::1"}, "::1"},
    };
    for (const auto& c : cases) {
        // The second argument, the master host, labels the row. The row without flags has no such
        // element, hence the check.
        SCOPED_TRACE(c.args.empty() ? "no flags" : c.args[1]);
        const ParseResult result = Parse(c.args, home);
        ASSERT_TRUE(std::holds_alternative<Config>(result))
            << std::get<ExitRequest>(result).message;
        EXPECT_EQ(std::get<Config>(result).contentHost, c.contentHost);
    }
}

// An option added through App() belongs to the command line alone. The help must list it under its
// own heading, and the file must refuse it with a message that says so, not as just an unknown
// key.
TEST_F(CommandLineTest, FlagsOfTheCommandLineOnlyAreMarkedAndRefusedByTheFile) {
    CommandLine commandLine(home);
    bool headless = false;
    commandLine.App().add_flag("--headless", headless, "Run without a window");
    const char* help[] = {"longshot", "--help"};
    // Help also ends the run, so its text arrives as the message of an ExitRequest.
    const std::string text = std::get<ExitRequest>(commandLine.Parse(2, help)).message;
    const auto marked = text.find("Command-line only:");
    ASSERT_NE(marked, std::string::npos) << text;
    EXPECT_GT(text.find("--headless"), marked);
    // The newline and indent match the option's own row in the list, not a mention of --config
    // inside another text.
    EXPECT_GT(text.find("\n  --config FILE"), marked);
    EXPECT_LT(text.find("--master-host"), marked);

    const fs::path file = dir / "longshot.toml";
    Write(file, "lang = \"en\"\nheadless = true\n");
    // A second parser for the second parse, with the flag registered again, since the refusal
    // depends on the parser knowing --headless.
    CommandLine again(home);
    again.App().add_flag("--headless", headless, "Run without a window");
    // The joined form with "=" makes one argument, so argc is 2. The string needs a name because
    // argv keeps a pointer into it.
    const std::string config = "--config=" + file.string();
    const char* argv[] = {"longshot", config.c_str()};
    const ParseResult result = again.Parse(2, argv);
    ASSERT_TRUE(std::holds_alternative<ExitRequest>(result));
    EXPECT_EQ(std::get<ExitRequest>(result).code, 2);
    EXPECT_NE(
        std::get<ExitRequest>(result).message.find(
            ":2: \"headless\" is not a setting: --headless is given on the command line only"),
        std::string::npos)
        << std::get<ExitRequest>(result).message;
}

// A relative path is taken from the directory of the file, not from the one the program was
// started in: "data" in conf/longshot.toml becomes conf/data.
TEST_F(CommandLineTest, RelativeDataDirInTheFileIsBesideTheFile) {
    const fs::path file = dir / "conf" / "longshot.toml";
    Write(file, "data-dir = \"data\"\n");
    const ParseResult result = Parse({"--config", file.string()}, home);
    ASSERT_TRUE(std::holds_alternative<Config>(result)) << std::get<ExitRequest>(result).message;
    EXPECT_EQ(std::get<Config>(result).dataDir, dir / "conf" / "data");
}

// With no flags at all, the environment alone decides both paths. An XDG variable counts only if
// it holds an absolute path; empty or relative ones fall back to the places under HOME. The file
// is written once for all rows, but only the "XDG set" row points to it.
TEST_F(CommandLineTest, FilesAndDataDirectoryFollowTheEnvironment) {
    Write(dir / "xdgconfig" / "longshot" / "longshot.toml", "content-host = \"content.example\"\n");
    const struct {
        const char* name;
        std::map<std::string, std::string> variables;
        fs::path dataDir;
        fs::path configFile;  // empty: none read
    } cases[] = {
        {"home only", {{"HOME", (dir / "home").string()}}, dir / "home/.local/share/longshot", {}},
        {"empty XDG ignored",
         {{"HOME", (dir / "home").string()}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
         dir / "home/.local/share/longshot",
         {}},
        {"XDG set",
         {{"HOME", (dir / "home").string()},
          {"XDG_DATA_HOME", (dir / "xdgdata").string()},
          {"XDG_CONFIG_HOME", (dir / "xdgconfig").string()}},
         dir / "xdgdata/longshot",
         dir / "xdgconfig/longshot/longshot.toml"},
        {"relative XDG ignored",
         {{"HOME", (dir / "home").string()},
          {"XDG_DATA_HOME", "rel/data"},
          {"XDG_CONFIG_HOME", "xdgconfig"}},
         dir / "home/.local/share/longshot",
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ParseResult result = Parse({}, FakeEnvironment(c.variables));
        ASSERT_TRUE(std::holds_alternative<Config>(result))
            << std::get<ExitRequest>(result).message;
        const Config& config = std::get<Config>(result);
        EXPECT_EQ(config.dataDir, c.dataDir);
        EXPECT_EQ(config.configFile, c.configFile);
        // The host shows that the file was read and applied, not merely that its path was
        // reported.
        EXPECT_EQ(config.contentHost, c.configFile.empty() ? "" : "content.example");
        EXPECT_EQ(config.masterHost, "");
        EXPECT_EQ(config.windowWidth, 1280);
        EXPECT_EQ(config.windowHeight, 720);
    }
}

// Help is a normal end of the run, so its code is 0 where the faults give 2.
TEST_F(CommandLineTest, HelpListsEveryFlagIncludingTheAppsOwn) {
    CommandLine commandLine(home);
    bool headless = false;
    commandLine.App().add_flag("--headless", headless, "Run without a window");
    const char* argv[] = {"longshot", "--help"};
    const ParseResult result = commandLine.Parse(2, argv);
    ASSERT_TRUE(std::holds_alternative<ExitRequest>(result));
    const ExitRequest& exit = std::get<ExitRequest>(result);
    EXPECT_EQ(exit.code, 0);
    std::vector<std::string> flags = {"--config", "--headless", "--help"};
    // Takes the names from the settings table, so a setting added there is checked here without an
    // edit.
    for (const Setting& setting : Settings()) flags.push_back("--" + std::string(setting.name));
    for (const std::string& flag : flags)
        EXPECT_NE(exit.message.find(flag), std::string::npos) << flag;
}

// Options of the app and built-in settings share one command line. The parser writes straight into
// the two locals, so they must live until Parse returns.
TEST_F(CommandLineTest, AppFlagsParseBesideTheSettings) {
    CommandLine commandLine(home);
    bool headless = false;
    std::string script;
    commandLine.App().add_flag("--headless", headless, "Run without a window");
    commandLine.App().add_option("--script", script, "Drive the UI from FILE");
    const char* argv[] = {"longshot", "--headless", "--script", "smoke.txt", "--lang", "en"};
    // The count must match the elements of argv, program name included.
    const ParseResult result = commandLine.Parse(6, argv);
    ASSERT_TRUE(std::holds_alternative<Config>(result)) << std::get<ExitRequest>(result).message;
    EXPECT_TRUE(headless);
    EXPECT_EQ(script, "smoke.txt");
    EXPECT_EQ(std::get<Config>(result).language, "en");
}

// A layer above adds settings of its own (whole numbers, texts of a few choices, decimals): read
// from the file and overridden by the flags as Config's are, checked against their limits.
TEST_F(CommandLineTest, AddedSettingsStandInTheFileAndTheFlagsOverrideThem) {
    // A row with an error leaves the expected values at zero or empty, and they are not compared.
    struct Case {
        const char* what;
        std::string file;
        std::vector<std::string> flags;
        int seconds, seed;
        std::string spend;
        double skill;
        const char* error;  // part of the error; nullptr when the parse succeeds
    };
    const Case cases[] = {
        {"defaults", "", {}, 150, 0, "all", 0.7, nullptr},
        {"the file", "local-battle-seconds = 12\nbattle-seed = 56\nspend = \"none\"\nskill = 0.25\n",
         {}, 12, 56, "none", 0.25, nullptr},
        {"a whole number for a decimal", "skill = 1\n", {}, 150, 0, "all", 1.0, nullptr},
        {"the flag over the file", "battle-seed = 56\nspend = \"none\"\nskill = 0.25\n",
         {"--battle-seed", "7", "--spend", "repairs", "--skill", "0.5"}, 150, 7, "repairs", 0.5,
         nullptr},
        {"out of range in the file", "local-battle-seconds = 0\n", {}, 0, 0, "", 0,
         "key \"local-battle-seconds\" must be between 1 and 3600, found 0"},
        {"out of range as a flag", "", {"--local-battle-seconds", "4000"}, 0, 0, "", 0, "--local-battle-seconds"},
        {"a text that is no choice in the file", "spend = \"some\"\n", {}, 0, 0, "", 0,
         "key \"spend\" must be one of none|repairs|all, found \"some\""},
        {"a text that is no choice as a flag", "", {"--spend", "some"}, 0, 0, "", 0,
         "must be one of none|repairs|all, found \"some\""},
        {"a decimal out of range in the file", "skill = 1.5\n", {}, 0, 0, "", 0,
         "key \"skill\" must be between 0 and 1, found 1.5"},
        {"a decimal out of range as a flag", "", {"--skill", "1.5"}, 0, 0, "", 0,
         "--skill: must be from 0 to 1, found 1.5"},
        {"no number as a flag", "", {"--skill", "high"}, 0, 0, "", 0,
         "--skill: must be a decimal number from 0 to 1, found high"},
        {"no number in the file", "skill = \"high\"\n", {}, 0, 0, "", 0,
         "key \"skill\" must be a number, found a string"},
    };
    // In the order the error text lists them: none|repairs|all.
    static constexpr std::string_view kSpendChoices[] = {"none", "repairs", "all"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const fs::path file = dir / "added.toml";
        Write(file, c.file);
        // Fresh targets for each row, set to the defaults. A setting given in neither place must
        // leave its target alone, so the first row ends with 150, 0, "all" and 0.7.
        int seconds = 150, seed = 0;
        std::string spend = "all";
        double skill = 0.7;
        // Each row binds a name and a help text to a target and its limits, and the target's type
        // decides how the value is read. Both limits are allowed values: skill = 1 passes and 1.5
        // does not. For spend the list of choices does the checking.
        const Setting rows[] = {
            {"local-battle-seconds", "Length of a battle", &seconds, 1, 3600},
            {"battle-seed", "Seed of the battle", &seed, 0, INT_MAX},
            {"spend", "What to spend on", &spend, 0, INT_MAX, kSpendChoices},
            {"skill", "How well to aim", &skill, 0, 1},
        };
        CommandLine commandLine(home);
        // Has to come before Parse. The one call makes each name known both as a key of the file
        // and as a flag.
        commandLine.AddSettings(rows);
        std::vector<std::string> args = {"longshot", "--config", file.string()};
        args.insert(args.end(), c.flags.begin(), c.flags.end());
        std::vector<const char*> argv;
        // Pointers are taken only after the last insert, because a growing vector would move the
        // strings they point into.
        for (const std::string& arg : args) argv.push_back(arg.c_str());
        const ParseResult result = commandLine.Parse(static_cast<int>(argv.size()), argv.data());
        if (c.error) {
            ASSERT_TRUE(std::holds_alternative<ExitRequest>(result));
            EXPECT_NE(std::get<ExitRequest>(result).message.find(c.error), std::string::npos)
                << std::get<ExitRequest>(result).message;
            // An error row has no Config to look at.
            continue;
        }
        ASSERT_TRUE(std::holds_alternative<Config>(result)) << std::get<ExitRequest>(result).message;
        EXPECT_EQ(seconds, c.seconds);
        EXPECT_EQ(seed, c.seed);
        EXPECT_EQ(spend, c.spend);
        EXPECT_DOUBLE_EQ(skill, c.skill);
    }
}

}  // namespace
}  // namespace longshot

namespace longshot {
namespace {

// The window as the player left it comes back at the next start, under the file and the flags;
// a broken state file is ignored rather than stopping the game.
TEST_F(CommandLineTest, TheSavedWindowStateLiesUnderTheFileAndTheFlags) {
    const fs::path data = dir / "data";
    // An empty string means the state was saved. The rest of the test reads that file, so a
    // failure stops it here.
    ASSERT_EQ(SaveWindowState(data, 1600, 900, true), "");
    // Adds --data-dir to every parse, because the saved state is looked up in the data directory.
    // The lambda returns a value, so it cannot use ASSERT, which returns nothing; it records the
    // failure and falls back to a default Config.
    auto parse = [&](std::vector<std::string> args) {
        args.insert(args.end(), {"--data-dir", data.string()});
        const ParseResult result = Parse(args, home);
        EXPECT_TRUE(std::holds_alternative<Config>(result));
        return std::holds_alternative<Config>(result) ? std::get<Config>(result) : Config{};
    };
    Config restored = parse({});
    EXPECT_EQ(restored.windowWidth, 1600);
    EXPECT_EQ(restored.windowHeight, 900);
    EXPECT_TRUE(restored.fullScreen);

    const fs::path file = dir / "longshot.toml";
    Write(file, "window-width = 1024\n");
    // Three layers meet in one parse: 1024 comes from the file over the saved 1600, 640 from the
    // flag over the saved 900, and full screen from the saved state, as nothing above it speaks of
    // it.
    Config layered = parse({"--config", file.string(), "--window-height", "640"});
    EXPECT_EQ(layered.windowWidth, 1024);
    EXPECT_EQ(layered.windowHeight, 640);
    EXPECT_TRUE(layered.fullScreen);

    // Replaces the whole state, so the saved height and full screen are gone as well. The same
    // wrong type in a configuration file would end the run with status 2; here the parse still
    // gives a Config.
    Write(WindowStateFile(data), "window-width = \"huge\"\n");
    Config fresh = parse({});
    EXPECT_EQ(fresh.windowWidth, Config{}.windowWidth);
    EXPECT_FALSE(fresh.fullScreen);
}

}  // namespace
}  // namespace longshot
