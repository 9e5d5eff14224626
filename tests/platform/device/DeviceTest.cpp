// The device seam: the language table, which links open, and that a link reaches the opener as
// one argument with no shell in between.
#include <sys/stat.h>
#include <sys/wait.h>

#include <fstream>
#include <map>
#include <optional>
#include <sstream>

#include <gtest/gtest.h>

#include "platform/device/ApplicationVersion.h"
#include "platform/device/DeviceLanguage.h"
#include "platform/device/LinkOpener.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

// The sources are asked in the order of the test's name, and the first one that is not empty
// decides alone, even if it is not Russian. With LANG=ru_RU and LC_MESSAGES=en_GB the answer is
// English; the search does not go on to find the Russian one. Any language other than Russian, and
// no language at all, gives English.
TEST(DeviceLanguage, OverrideThenLcAllThenLcMessagesThenLang) {
    using Vars = std::map<std::string, std::string>;
    struct Case {
        std::string setting;
        Vars vars;
        SystemLanguage language;
    } cases[] = {
        {"", {}, SystemLanguage::English},
        {"", {{"LANG", "ru_RU.UTF-8"}}, SystemLanguage::Russian},
        {"", {{"LANG", "de_DE.UTF-8"}}, SystemLanguage::English},
        {"", {{"LANG", "C"}}, SystemLanguage::English},
        {"", {{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "ru_RU"}}, SystemLanguage::Russian},
        {"", {{"LANG", "ru_RU"}, {"LC_MESSAGES", "en_GB"}}, SystemLanguage::English},
        {"",
         {{"LC_ALL", "ru"}, {"LC_MESSAGES", "en_GB"}, {"LANG", "en_GB"}},
         SystemLanguage::Russian},
        {"", {{"LC_ALL", "en_GB"}, {"LC_MESSAGES", "ru_RU"}}, SystemLanguage::English},
        // Set but empty counts as unset.
        {"",
         {{"LC_ALL", ""}, {"LC_MESSAGES", ""}, {"LANG", "ru_UA.UTF-8"}},
         SystemLanguage::Russian},
        {"ru", {{"LC_ALL", "en_US"}}, SystemLanguage::Russian},
        {"en", {{"LC_ALL", "ru_RU"}}, SystemLanguage::English},
        {"fr", {}, SystemLanguage::English},
    };
    for (const auto& c : cases) {
        const Vars vars = c.vars;
        // Captures its own copy of the variables. A missing name gives nullopt, while an empty
        // value is passed on as it is, so the rule that empty counts as unset is tested in
        // DeviceLanguage itself.
        Environment environment = [vars](const char* name) -> std::optional<std::string> {
            auto found = vars.find(name);
            if (found == vars.end()) return std::nullopt;
            return found->second;
        };
        EXPECT_EQ(DeviceLanguage(c.setting, environment), c.language)
            << "setting \"" << c.setting << "\", " << c.vars.size() << " variables";
    }
}

// The code must be exactly two letters, in either case, and then end or be followed by one of _ .
// @ or -. Comparing only the first two letters would take rue_UA and rup_MK, which are other
// languages, for Russian.
TEST(DeviceLanguage, OnlyTheLanguageCodeRuIsRussian) {
    struct Case {
        const char* locale;
        SystemLanguage language;
    } cases[] = {
        {"ru", SystemLanguage::Russian},        {"RU", SystemLanguage::Russian},
        {"ru_RU.UTF-8", SystemLanguage::Russian}, {"ru.UTF-8", SystemLanguage::Russian},
        {"ru@latin", SystemLanguage::Russian},  {"ru-RU", SystemLanguage::Russian},
        {"rue_UA", SystemLanguage::English},    {"rup_MK", SystemLanguage::English},
        {"russian", SystemLanguage::English},   {"r", SystemLanguage::English},
        {"", SystemLanguage::English},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LanguageFromLocale(c.locale), c.language) << '"' << c.locale << '"';
    }
    // Through the environment as well.
    Environment rusyn = [](const char* name) -> std::optional<std::string> {
        // The string_view compares the characters; == on two char pointers would compare
        // addresses.
        if (std::string_view(name) == "LANG") return "rue_UA.UTF-8";
        return std::nullopt;
    };
    EXPECT_EQ(DeviceLanguage("", rusyn), SystemLanguage::English);
}

// Asks only that there is some text, so a new version number needs no change here.
TEST(DeviceVersion, IsTheBuildsVersion) {
    EXPECT_FALSE(ApplicationVersion().empty());
}

TEST(LinkOpener, OnlyMarketAndHttpsLinksOpen) {
    struct Case {
        std::string url;
        bool opens;
    } cases[] = {
        {"market://details?id=com.longshot.game", true},
        {"https://longshot.example/Privacy.pdf", true},
        {"HTTPS://longshot.example/Privacy.pdf", true},
        {"http://longshot.example/Privacy.pdf", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"--help", false},
        {"https:", false},
        {"", false},
        {"xhttps://a", false},
        {std::string("https://a\0b", 11), false},
        {"https://a\nb", false},
    };
    // Memory() is shared, so lines from earlier tests could satisfy the two checks at the end.
    Logging::Memory().Clear();
    // With logOnly an accepted link is only written to the log, so the test starts no browser.
    LinkOpener opener({.logOnly = true});
    for (const auto& c : cases) {
        // The predicate and the opener are both asked, so they cannot drift apart on what may
        // open.
        EXPECT_EQ(IsOpenableLink(c.url), c.opens) << c.url;
        EXPECT_EQ(opener.Open(c.url).outcome,
                  c.opens ? LinkOpener::Outcome::Logged : LinkOpener::Outcome::Refused)
            << c.url;
    }
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "OpenURL refused"));
    EXPECT_TRUE(Logging::Memory().Contains("OpenURL https://longshot.example/Privacy.pdf"));
}

// The opener is a small script that records what it was given. The link is full of shell syntax,
// with ; and $( ) and backquotes, each of which would create the planted file if a shell read it.
// So the script must see one argument, equal to the link, and the file must not exist.
TEST(LinkOpener, TheLinkIsOneArgumentOfTheProgramAndNoShellReadsIt) {
    test::TempDir dir;
    const auto script = dir / "opener";
    // Writes how many arguments it got and the first one.
    std::ofstream(script)
        << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > \"$(dirname \"$0\")/args\"\n";
    // A file made by ofstream has no execute permission, and without it the script could not be
    // started.
    chmod(script.c_str(), 0700);
    const std::string planted = (dir / "planted").string();
    const std::string url = "https://x.example/a;touch " + planted + " $(touch " + planted +
                            ")`touch " + planted + "`&b=1|c 'd\"";

    LinkOpener opener({.logOnly = false, .program = script.string()});
    const auto opened = opener.Open(url);
    // Must stop here on failure: a pid of -1 would make waitpid wait for any child.
    ASSERT_EQ(opened.outcome, LinkOpener::Outcome::Started);
    int status = 0;
    // The script runs beside the test, so its output is complete only once it has ended. Waiting
    // also clears up the child process.
    ASSERT_EQ(waitpid(opened.pid, &status, 0), opened.pid);
    std::ifstream in(dir / "args");
    std::stringstream args;
    args << in.rdbuf();
    EXPECT_EQ(args.str(), "1\n" + url + "\n");
    EXPECT_FALSE(std::filesystem::exists(planted));

    // A program that does not exist is reported by Open itself, not left to a child that fails
    // unseen.
    LinkOpener missing({.logOnly = false, .program = (dir / "no-such-program").string()});
    EXPECT_EQ(missing.Open("https://x.example").outcome, LinkOpener::Outcome::SpawnFailed);
    // No store app: a market: link is never handed to the program (it would fail out of sight).
    EXPECT_EQ(opener.Open("market://details?id=a.b").outcome, LinkOpener::Outcome::NoHandler);
    // The same script, but with storeApp set the market: link is handed over like any other.
    LinkOpener phone({.program = script.string(), .storeApp = true});
    const auto store = phone.Open("market://details?id=a.b");
    ASSERT_EQ(store.outcome, LinkOpener::Outcome::Started);
    // Waits again, as the script writes into the temporary directory, which is removed when the
    // test ends.
    ASSERT_EQ(waitpid(store.pid, &status, 0), store.pid);
    // A refused link never starts anything.
    EXPECT_EQ(opener.Open("file:///etc/passwd").pid, -1);
}

}  // namespace
}  // namespace longshot
