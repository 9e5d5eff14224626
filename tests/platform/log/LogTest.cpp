/*
 * Logs through the Debug calls and reads the result back from the memory sink and, where a
 * directory is attached, from longshot.log. The sinks are shared by the whole process, so the
 * fixture empties the memory before each test and afterward detaches the file and turns the
 * console back on. Tests that read the file detach it first. Together they cover escaping, levels,
 * the memory limit, a file that cannot be opened, and logging from several threads.
 */
#include "platform/log/Log.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace longshot {
namespace {

using Logging::Level;

class LogTest : public ::testing::Test {
protected:
    void SetUp() override { Logging::Memory().Clear(); }
    // A failed ASSERT leaves the test body early, so the detaching is repeated here to keep a file
    // from staying attached into the next test.
    void TearDown() override {
        Logging::DetachFile();
        Logging::SetConsole(true);
    }
};

// A peer's text inside a message stays on its line: no forged line, no terminal escape, in the
// memory sink as in the file.
TEST_F(LogTest, ControlCharactersAreWrittenAsEscapes) {
    const test::TempDir dir;
    ASSERT_TRUE(Logging::AttachFile(dir.path()));
    // quoted is a std::string because one case holds a NUL, where a C string would end; its length
    // of 7 is "nul", the NUL and "end". Some literals are split because a hex escape takes in
    // every hex digit after it, so \x9b followed directly by 31 would be read as one number.
    const struct {
        std::string quoted;
        const char* logged;
    } cases[] = {
        {"1.0\n[2026-12-24 10:00:00.000] [error] forged",
         "1.0\\x0a[2026-12-24 10:00:00.000] [error] forged"},
        {"back\rover", "back\\x0dover"},
        {"\x1b[31mred\x1b[0m", "\\x1b[31mred\\x1b[0m"},
        {"tab\tdel\x7f", "tab\\x09del\\x7f"},
        {std::string("nul\0end", 7), "nul\\x00end"},
        // C1 controls in UTF-8 (U+009B is a CSI to the terminal); a lone c2 and the letters whose
        // second byte lies in the same range ("П" is d0 9f) stay as they are.
        {"\xc2\x9b"
         "31mred \xc2\x85next",
         "\\xc2\\x9b31mred \\xc2\\x85next"},
        {"Подключение, \\ and {} as they are \xc2\xa0\xc2",
         "Подключение, \\ and {} as they are \xc2\xa0\xc2"},
    };
    for (const auto& c : cases) {
        Logging::Memory().Clear();
        // The text goes in as an argument, not as part of the format, so the braces in the last
        // case are not taken for placeholders.
        Debug::LogWarning("APK req. version: {} APK version: 1.0", c.quoted);
        const auto lines = Logging::Memory().Lines();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0].text,
                  std::string("APK req. version: ") + c.logged + " APK version: 1.0");
    }
    Logging::DetachFile();
    std::ifstream file(dir / "longshot.log");
    std::string line;
    int count = 0;
    while (std::getline(file, line)) {
        ++count;
        // The first and last match are equal when the word occurs once, and also when it is
        // absent, as both are then npos.
        EXPECT_EQ(line.find("forged"), line.rfind("forged")) << line;
        EXPECT_EQ(line.find('\x1b'), std::string::npos) << line;
    }
    // One line for each case. A newline written raw would split the first case in two and make
    // eight.
    EXPECT_EQ(count, 7);
}

TEST_F(LogTest, MemorySeesEachLevelAsLogged) {
    Debug::Log("CMD Auth");
    Debug::LogWarning("The player skipped the video - DO NOT REWARD!");
    Debug::LogError("Video failed to show");
    // 12.25 is exact in binary and lies halfway between 12.2 and 12.3; the tie goes to the even
    // digit, giving 12.2.
    Debug::Log("Fire. {} {:.1f}", 3, 12.25);
    Debug::Log("braces {} stay as written");  // a plain message is not a format string

    const std::vector<Logging::LogLine> lines = Logging::Memory().Lines();
    ASSERT_EQ(lines.size(), 5u);
    const struct {
        Level level;
        const char* text;
    } expected[] = {
        {Level::Info, "CMD Auth"},
        {Level::Warning, "The player skipped the video - DO NOT REWARD!"},
        {Level::Error, "Video failed to show"},
        {Level::Info, "Fire. 3 12.2"},
        {Level::Info, "braces {} stay as written"},
    };
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].level, expected[i].level) << i;
        EXPECT_EQ(lines[i].text, expected[i].text) << i;
    }
    EXPECT_TRUE(Logging::Memory().Contains(Level::Warning, "DO NOT REWARD"));
    // Level and text must match on the same line: an error was logged and so was this text, but
    // not together.
    EXPECT_FALSE(Logging::Memory().Contains(Level::Error, "DO NOT REWARD"));

    Logging::Memory().Clear();
    EXPECT_FALSE(Logging::Memory().Contains("CMD Auth"));
}

TEST_F(LogTest, MemoryKeepsOnlyTheMostRecentLines) {
    Logging::SetConsole(false);
    for (size_t i = 0; i < Logging::MemoryLog::capacity + 10; ++i) Debug::Log("line {}", i);
    const auto lines = Logging::Memory().Lines();
    ASSERT_EQ(lines.size(), Logging::MemoryLog::capacity);
    EXPECT_EQ(lines.front().text, "line 10");
}

TEST_F(LogTest, FileInTheDataDirectoryGetsLinesOnceAttached) {
    test::TempDir dir;
    Debug::Log("before the file");
    // The test does not create "data" itself, so attaching has to make the directory as well as
    // the file.
    ASSERT_TRUE(Logging::AttachFile(dir / "data"));
    Debug::LogWarning("into the file");
    // Ends the file's part before the next message, which must not reach it, and before the file
    // is read.
    Logging::DetachFile();
    Debug::Log("after the file");

    std::ifstream in(dir / "data" / "longshot.log");
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_NE(text.str().find("[warning] into the file"), std::string::npos) << text.str();
    EXPECT_EQ(text.str().find("before the file"), std::string::npos);
    EXPECT_EQ(text.str().find("after the file"), std::string::npos);
}

TEST_F(LogTest, UnwritableFileIsReportedAndLoggingGoesOn) {
    test::TempDir dir;
    // The temporary stream closes at the end of the statement, leaving a regular file whose path
    // cannot serve as a directory.
    std::ofstream(dir / "occupied") << "a file where the directory should be";
    EXPECT_FALSE(Logging::AttachFile(dir / "occupied"));
    // The failure is itself logged as an error, so it can be seen in the sinks that still work.
    EXPECT_TRUE(Logging::Memory().Contains(Level::Error, "Cannot write the log file"));
    Debug::Log("still here");
    EXPECT_TRUE(Logging::Memory().Contains("still here"));
}

TEST_F(LogTest, ThreadsLogWhileTheFileIsAttached) {
    Logging::SetConsole(false);
    test::TempDir dir;
    constexpr int kThreads = 4, kLines = 200;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < kLines; ++i) Debug::Log("worker {} line {}", t, i);
        });
    // Attached while the workers may already be logging, so the set of sinks changes under them.
    // How many lines reach the file depends on timing, which is why only the memory is counted.
    ASSERT_TRUE(Logging::AttachFile(dir.path()));
    for (auto& thread : threads) thread.join();
    // 4 threads with 200 lines each make 800. The exact count needs a memory capacity of at least
    // that, and no line lost or added by attaching.
    EXPECT_EQ(Logging::Memory().Lines().size(), size_t{kThreads * kLines});
}

}  // namespace
}  // namespace longshot
