/*
 * Checks the settings store through its static interface against real files in a temporary
 * directory. The tests write values, save or close, then reopen the same directory to see what
 * reached prefs.db, so Open, Save and Close set the order of nearly every step. The store and the
 * in-memory log are shared by the whole process, so the fixture clears the log before each test
 * and closes the store after it. Two helpers read the directory directly, to compare bytes and to
 * find files the store has moved aside.
 */
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <fstream>
#include <sstream>

namespace longshot {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes exact for comparison. A file that cannot be opened gives an empty
// string, the same as an empty file.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Directory order is unspecified, so callers must tell the copies apart by name and not by
// position.
std::vector<fs::path> CorruptCopies(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("prefs.db.corrupt-"))
            found.push_back(entry.path());
    return found;
}

class PlayerPrefsTest : public ::testing::Test {
protected:
    void SetUp() override { Logging::Memory().Clear(); }
    // Runs before the fixture's members are destroyed, so the store lets go of its file while the
    // directory object still exists.
    void TearDown() override { PlayerPrefs::Close(); }

    test::TempDir dir;
};

TEST_F(PlayerPrefsTest, SavedValuesSurviveAReopen) {
    const struct {
        const char* key;
        int value;
    } cases[] = {
        {"flBattleResultsShow", 1},
        {"hitsCount3", 42},
        {"GunView3_1", INT_MAX},
        {"SkillView", INT_MIN},
        {"curLevelTypeSelect", -7},
        {"it's'); DROP TABLE prefs; --", 5},  // keys are bound, never spliced into SQL
        {"", 9},
    };
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    for (const auto& c : cases) PlayerPrefs::SetInt(c.key, c.value);
    PlayerPrefs::SetInt("hitsCount3", 43);  // the later write wins
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Close();
    EXPECT_EQ(PlayerPrefs::GetInt("hitsCount3"), 0) << "Close forgets what memory held";

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    for (const auto& c : cases) {
        // hitsCount3 was written twice, 42 and then 43, so its table value is no longer the right
        // answer.
        const int expected = std::string_view(c.key) == "hitsCount3" ? 43 : c.value;
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), expected) << c.key;
        EXPECT_TRUE(PlayerPrefs::HasKey(c.key)) << c.key;
    }
    EXPECT_EQ(PlayerPrefs::GetInt("neverSet"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("neverSet"));
}

TEST_F(PlayerPrefsTest, DeletesAndUnsavedChangesReachTheFileOnSaveOrClose) {
    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    PlayerPrefs::SetInt("kept", 1);
    PlayerPrefs::SetInt("deleted", 2);
    PlayerPrefs::SetInt("cleared", 3);
    ASSERT_TRUE(PlayerPrefs::Save());

    // The three keys saved above now take different paths in one unsaved batch: "cleared" is not
    // written again, "kept" is rewritten as 10, and "deleted" is rewritten and then removed. After
    // the reopen, each shows whether the order of these calls was preserved in the file.
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt("kept", 10);
    PlayerPrefs::SetInt("deleted", 20);
    PlayerPrefs::DeleteKey("deleted");
    PlayerPrefs::SetInt("unsaved", 4);
    PlayerPrefs::Close();  // commits what is pending

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 10);
    EXPECT_EQ(PlayerPrefs::GetInt("unsaved"), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey("deleted"));
    EXPECT_FALSE(PlayerPrefs::HasKey("cleared"));
}

TEST_F(PlayerPrefsTest, ASecondProcessSeesWhatTheFirstSaved) {
    // The fork comes before the parent opens the store, because an SQLite connection must not be
    // carried across a fork.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Saves and ends without Close, as a game killed after a scene load would.
        const bool saved = PlayerPrefs::Open(dir.path()) &&
                           (PlayerPrefs::SetInt("flBattleResultsShow", 1), true) &&
                           PlayerPrefs::Save();
        // _exit skips exit handlers and static destructors, so nothing gets a late chance to close
        // the store or to report the test twice. The exit status carries the result, since a
        // failed check in the child would not reach the parent.
        _exit(saved ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    ASSERT_TRUE(PlayerPrefs::Open(dir.path()));
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 1);
}

// A database with a sound header whose pages were overwritten, so only SQLite can tell.
std::string DamagedDatabase(const fs::path& dir) {
    // EXPECT is used because ASSERT returns without a value and cannot compile in a function that
    // returns one.
    EXPECT_TRUE(PlayerPrefs::Open(dir));
    for (int i = 0; i < 200; ++i) PlayerPrefs::SetInt("GunView" + std::to_string(i) + "_1", i);
    PlayerPrefs::Close();
    std::string bytes = ReadFile(dir / "prefs.db");
    EXPECT_GT(bytes.size(), 200u);
    // The SQLite header fills the first 100 bytes and stays intact. The pattern changes with the
    // position: at i = 100, 0xA5 ^ 700 is 0x219, and the cast keeps 0x19.
    for (size_t i = 100; i < bytes.size(); ++i) bytes[i] = static_cast<char>(0xA5 ^ (i * 7));
    std::ofstream(dir / "prefs.db", std::ios::binary | std::ios::trunc) << bytes;
    return bytes;
}

TEST_F(PlayerPrefsTest, UnreadableFileIsMovedAsideAndTheGameStartsEmpty) {
    const struct {
        const char* name;
        bool damaged;  // else plain garbage with a stale log beside it
    } cases[] = {{"garbage", false}, {"damaged pages", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own directory, so the count of moved files starts at zero.
        test::TempDir data;
        std::string original = "this is not a database, just some bytes left behind\n";
        if (c.damaged) {
            original = DamagedDatabase(data.path());
        } else {
            std::ofstream(data / "prefs.db", std::ios::binary) << original;
            std::ofstream(data / "prefs.db-wal", std::ios::binary) << "stale log";
        }
        // Building the damaged file also opens the store, so the log is cleared to leave just the
        // messages of the Open under test.
        Logging::Memory().Clear();

        ASSERT_TRUE(PlayerPrefs::Open(data.path()));
        EXPECT_EQ(PlayerPrefs::GetInt("GunView1_1"), 0);
        EXPECT_FALSE(PlayerPrefs::HasKey("GunView1_1"));
        EXPECT_TRUE(
            Logging::Memory().Contains(Logging::Level::Error, "is not a readable database"));

        const auto copies = CorruptCopies(data.path());
        ASSERT_EQ(copies.size(), c.damaged ? 1u : 2u) << "the file and any log beside it are kept";
        for (const fs::path& copy : copies) {
            const bool isLog = copy.string().ends_with("-wal");
            EXPECT_EQ(ReadFile(copy), isLog ? "stale log" : original) << copy;
        }

        // The fresh file works as usual.
        PlayerPrefs::SetInt("hitsCount1", 5);
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(data.path()));
        EXPECT_EQ(PlayerPrefs::GetInt("hitsCount1"), 5);
        EXPECT_EQ(CorruptCopies(data.path()).size(), copies.size());
        // The directory object ends with this iteration, before TearDown runs, so the store has to
        // be closed here.
        PlayerPrefs::Close();
    }
}

TEST_F(PlayerPrefsTest, WithoutAUsableDirectoryValuesStayInMemory) {
    std::ofstream(dir / "occupied") << "a file where the data directory should be";
    EXPECT_FALSE(PlayerPrefs::Open(dir / "occupied"));
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Error, "Settings kept in memory only"));

    PlayerPrefs::SetInt("SkillView", 2);
    EXPECT_EQ(PlayerPrefs::GetInt("SkillView"), 2);
    // Save must report the failure even though the value can still be read back from memory.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(ReadFile(dir / "occupied"), "a file where the data directory should be");
}

}  // namespace
}  // namespace longshot
