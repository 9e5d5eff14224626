// The bundle read once: what refuses it, what it may lack, the figures every record shares and
// the game types.
#include <map>
#include <string>

#include <gtest/gtest.h>

#include "bundle/BundlePacker.h"
#include "menu/content/ContentSnapshot.h"
#include "menu/content/GameType.h"

namespace longshot {
namespace {

// Reads the committed bundle files into a map from name to bytes, which stands in for the packed
// bundle. Tests edit or erase entries and call Read, which hands ContentSnapshot a lookup into
// that map, so the next Read sees each change. GoogleTest builds a new fixture for each test, so
// edits never leak from one test to another, but within a test they stay until undone. The figure
// and game type tests at the end need no files and do without the fixture.
class ContentSnapshotTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The loop binds to a data member of the returned temporary, which keeps the whole
        // temporary alive until the loop ends.
        for (const BundleFile& file :
             CollectBundleFiles(std::string(LONGSHOT_CONTENT_DIR) + "/weaponsettings").files)
            files[file.name] = file.bytes;
    }

    OpenedContent Read() const {
        return ContentSnapshot::Read("weaponsettings", [this](std::string_view name) -> std::optional<std::string> {
            const auto it = files.find(std::string(name));
            // No value means the file is absent, which differs from a file that is present but
            // empty. The name is turned into a string because the map's default ordering cannot
            // look up a string_view.
            if (it == files.end()) return std::nullopt;
            return it->second;
        });
    }

    std::map<std::string, std::string> files;
};

TEST_F(ContentSnapshotTest, TheCommittedBundleReadsWhole) {
    const OpenedContent opened = Read();
    ASSERT_TRUE(opened.content) << opened.error;
    for (int t = 0; t < kGunTypes; ++t)
        for (int g = 0; g < kGunsPerType; ++g) EXPECT_TRUE(opened.content->Weapon(t, g)) << t << " " << g;
    for (int c = 0; c < kCamouflages; ++c) EXPECT_TRUE(opened.content->Camo(c)) << c;
    EXPECT_TRUE(opened.content->Skills());
    EXPECT_FALSE(opened.content->Levels().LevelXP.empty());
    EXPECT_EQ(opened.content->Leagues().LevelType.size(), 9u);
    // Numbers that name no gun or camouflage give nothing rather than another record.
    EXPECT_FALSE(opened.content->Weapon(-1, 0));
    // One past the last gun is the telling case: in a table indexed by type * kGunsPerType + gun,
    // it would land on gun 0 of type 1.
    EXPECT_FALSE(opened.content->Weapon(0, kGunsPerType));
    EXPECT_FALSE(opened.content->Weapon(kGunTypes, 0));
    EXPECT_FALSE(opened.content->Camo(kCamouflages));
}

TEST_F(ContentSnapshotTest, AFileThatDoesNotReadRefusesTheBundleNamingFileAndMember) {
    struct Case {
        const char* file;
        const char* text;
        const char* error;
    };
    // The third column is a fragment to be found in the error, not the whole message. Nested
    // members are named by their path, with list elements in brackets. The 1.5 shows that a
    // fraction in a whole-number member is refused rather than rounded.
    const Case cases[] = {
        {"2_4.json", R"({"damage": "high"})", "2_4.json: member \"damage\""},
        {"2_4.json", R"({"UPDATE": {"LEVEL2": {"SCOPE": {"maxDistance": 1.5}}}})",
         "UPDATE.LEVEL2.SCOPE.maxDistance"},
        {"camo_5.json", "[1, 2]", "camo_5.json"},
        {"skills.json", R"({"SkillParameters": [{"priceInfo": "one"}]})", "SkillParameters[0].priceInfo"},
        {"LevelXP.json", "not json", "LevelXP.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // The good bytes are put back after each case, so that only one file is bad at a time and
        // the error can only come from that case. The checks in between are EXPECTs, so a failure
        // still reaches the restore.
        const std::string kept = files[c.file];
        files[c.file] = c.text;
        const OpenedContent opened = Read();
        EXPECT_FALSE(opened.content);
        EXPECT_NE(opened.error.find(c.error), std::string::npos) << opened.error;
        files[c.file] = kept;
    }
}

TEST_F(ContentSnapshotTest, AGunACamouflageOrTheSkillsMayBeMissingButNotTheOpeningTables) {
    files.erase("1_2.json");
    files.erase("camo_6.json");
    files.erase("skills.json");
    const OpenedContent opened = Read();
    ASSERT_TRUE(opened.content) << opened.error;
    // File names count gun types from 1 and the accessor from 0, so 1_2.json is Weapon(0, 2). Its
    // neighbour Weapon(0, 3) must still be there: a missing gun leaves a gap and shifts nothing.
    EXPECT_FALSE(opened.content->Weapon(0, 2));
    EXPECT_TRUE(opened.content->Weapon(0, 3));
    EXPECT_FALSE(opened.content->Camo(6));
    EXPECT_FALSE(opened.content->Skills());
    EXPECT_EQ(opened.content->Missing("1_2.json"), "weaponsettings has no file 1_2.json");
    EXPECT_EQ(ContentSnapshot::None().Missing("1_2.json"), "no open bundle to read 1_2.json from");

    // The three files erased above are still gone here, so the error has to name the required
    // table and not one of the optional files.
    for (const char* table : {"LevelXP.json", "priceCrystalUSD.json", "levelKofBonus.json"}) {
        std::map<std::string, std::string> kept = files;
        files.erase(table);
        const OpenedContent refused = Read();
        EXPECT_FALSE(refused.content) << table;
        EXPECT_NE(refused.error.find(table), std::string::npos) << refused.error;
        files = kept;
    }
}

// Each figure of the table is read in the gun's record and in an upgrade entry, and replaced by
// a non-zero upgrade: a figure left out of any of the three fails here.
TEST(BallisticFigures, EveryFigureIsReadAndReplacedUnderItsName) {
// For damage, the pasted text reads {"damage": 7, "UPDATE": {"LEVEL1": {"STOCK": {"damage": 9}}}}.
// LEVEL2 is left out and so holds zero: applying it must keep the 7, and applying LEVEL1 must then
// give 9. The figures are a copy, so the record that was read stays as it was.
#define LONGSHOT_CHECK_FIGURE(name, weaponType, upgradeType, what)                                      \
    {                                                                                              \
        SCOPED_TRACE(#name);                                                                       \
        const auto read = ReadJson<JsonWeapon>(                                                    \
            R"({")" #name R"(": 7, "UPDATE": {"LEVEL1": {"STOCK": {")" #name R"(": 9}}}})", "1_0.json"); \
        ASSERT_TRUE(read) << read.error();                                                         \
        EXPECT_EQ(read->name, weaponType(7));                                                      \
        EXPECT_EQ(read->UPDATE.LEVEL1.STOCK.name, upgradeType(9));                                 \
        BallisticFigures figures = read.value();                                                   \
        ReplaceFigures(figures, read->UPDATE.LEVEL2.STOCK);                                        \
        EXPECT_EQ(figures.name, weaponType(7)) << "a zero replaces nothing";                       \
        ReplaceFigures(figures, read->UPDATE.LEVEL1.STOCK);                                        \
        EXPECT_EQ(figures.name, weaponType(9));                                                    \
    }
    // Expands the check once for each figure in the table, so a figure added there is tested
    // without a change here.
    LONGSHOT_BALLISTIC_FIGURES(LONGSHOT_CHECK_FIGURE)
#undef LONGSHOT_CHECK_FIGURE
}

TEST(GameType, LeagueAndRangeOfTheNineTypesAndNothingElse) {
    // A value is league * 3 + range, so 7 splits into league 2 and range 1, and joining them must
    // give 7 again.
    for (int value = 0; value < kGameTypes; ++value) {
        const std::optional<GameType> type = GameType::Of(value);
        ASSERT_TRUE(type) << value;
        EXPECT_EQ(type->league(), value / 3);
        EXPECT_EQ(type->range(), value % 3);
        EXPECT_EQ(GameType::Of(type->league(), type->range())->value(), value);
    }
    // -3 and 12 both leave remainder 0 when divided by 3, so without a bounds check they would
    // pass for range 0. The fallback -1 cannot be mistaken for a real range, which runs from 0 to
    // 2.
    for (int value : {-1, -3, 9, 12, 255}) {
        EXPECT_FALSE(GameType::Of(value)) << value;
        EXPECT_EQ(RangeOr(value, -1), -1) << value;
    }
    // Joined, these pairs would give 9, -1 and -1, all outside 0 to 8.
    EXPECT_FALSE(GameType::Of(3, 0));
    EXPECT_FALSE(GameType::Of(0, -1));
    EXPECT_FALSE(GameType::Of(-1, 2));
    EXPECT_EQ(GameType::Of(2, 1)->value(), 7);
    EXPECT_EQ(RangeOr(7, -1), 1);
}

}  // namespace
}  // namespace longshot
