// The reading rules of the bundle's records, one table over the gun record (the deepest one) and
// a few cases for arrays of records, files and level layouts.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "menu/content/JsonSkills.h"
#include "menu/content/JsonWeapon.h"
#include "menu/content/LevelLayout.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

// Feeds JSON texts to ReadJson, ReadJsonFile and ReadLevelLayout and checks either the record that
// comes back or the text of the error. Most rules are rows of kWeaponCases, which one test walks
// through: a row with an error text expects a refusal containing it, and a row without one expects
// a record, which it hands to the row's check. Errors name the file and the dotted path of the
// member, so the expected texts spell out both or a part of them. Arrays of records, files on disk
// and level layouts have tests of their own below.
struct WeaponCase {
    // Shown through SCOPED_TRACE when the row fails, which is the only way to tell which row it
    // was.
    const char* what;
    const char* text;
    const char* error;  // a part of the expected error; nullptr when the text must read
    // Empty in the rows that expect an error; calling it there would throw std::bad_function_call,
    // so the test has to branch on error first.
    std::function<bool(const JsonWeapon&)> check;
};

// The "1_0.json" in the expected errors is just the name the test passes to ReadJson; no such file
// is opened.
const WeaponCase kWeaponCases[] = {
    {"an empty object reads as all defaults", "{}", nullptr,
     [](const JsonWeapon& w) {
         // One text, one integer, one float and one member at the deepest level stand for the
         // whole record.
         return w.nameWeapon.empty() && w.price == 0 && w.damage == 0 && w.UPDATE.LEVEL3.BARREL.damage == 0;
     }},
    {"a missing UPDATE is an upgrade table of zeros, each line available",
     R"({"nameWeapon": "Pika", "price": 1000, "damage": 34.5})", nullptr,
     [](const JsonWeapon& w) {
         // flNone is a negative flag, so its default of false makes a line that the file leaves
         // out an available one, at price 0.
         const UpdateType& stock = w.UPDATE.LEVEL1.STOCK;
         return w.nameWeapon == "Pika" && w.price == 1000 && w.damage == 34.5f && !stock.flNone &&
                stock.priceUpdate == 0 && stock.damage == 0 && w.UPDATE.LEVEL2.SCOPE.speedAir == 0;
     }},
    {"an entry with all members missing is all zeros and false",
     R"({"UPDATE": {"LEVEL2": {"SCOPE": {}}}})", nullptr,
     [](const JsonWeapon& w) { return !w.UPDATE.LEVEL2.SCOPE.flNone && w.UPDATE.LEVEL2.SCOPE.priceUpdate == 0; }},
    {"nested members are read at every depth",
     R"({"UPDATE": {"LEVEL1": {"BARREL": {"damage": 120, "flNone": true, "maxDistance": 900}}}})", nullptr,
     [](const JsonWeapon& w) {
         // Only BARREL is given, so the check on SCOPE shows that its neighbour in the same level
         // keeps its zeros.
         const UpdateType& barrel = w.UPDATE.LEVEL1.BARREL;
         return barrel.damage == 120.f && barrel.flNone && barrel.maxDistance == 900 &&
                w.UPDATE.LEVEL1.SCOPE.damage == 0;
     }},
    {"a name differing in capitals is missing", R"({"Damage": 50, "PRICE": 10, "update": {}})", nullptr,
     [](const JsonWeapon& w) { return w.damage == 0 && w.price == 0; }},
    {"members without a field are ignored", R"({"comment": {"deep": [1, "x"]}, "price": 5})", nullptr,
     [](const JsonWeapon& w) { return w.price == 5; }},
    {"a float field takes an integer", R"({"timeReload": 3})", nullptr,
     [](const JsonWeapon& w) { return w.timeReload == 3.f; }},
    {"table texts keep backslash-n as two characters", R"({"tableDist": "Dist\\n100"})", nullptr,
     [](const JsonWeapon& w) { return w.tableDist == "Dist\\n100"; }},
    {"a string for an integer", R"({"price": "1000"})", R"(1_0.json: member "price" must be an integer, found a string)",
     nullptr},
    {"a fraction for an integer", R"({"bulletNumber": 5.5})", R"(member "bulletNumber" must be an integer)", nullptr},
    {"an integer past 32 bits", R"({"price": 3000000000})", R"(member "price" is out of range)", nullptr},
    {"a number past the float range", R"({"damage": 1e300})", R"(member "damage" is out of range)", nullptr},
    {"a number for a flag", R"({"UPDATE": {"LEVEL1": {"TRIGGER": {"flNone": 1}}}})",
     R"(member "UPDATE.LEVEL1.TRIGGER.flNone" must be true or false, found an integer)", nullptr},
    {"a string for a float, deep", R"({"UPDATE": {"LEVEL2": {"SCOPE": {"speedAir": "slow"}}}})",
     R"(member "UPDATE.LEVEL2.SCOPE.speedAir" must be a number, found a string)", nullptr},
    {"a number for a string", R"({"nameWeapon": 7})", R"(member "nameWeapon" must be a string)", nullptr},
    {"null for a nested record", R"({"UPDATE": null})", R"(member "UPDATE" must be an object, found null)", nullptr},
    {"an array for a nested record", R"({"UPDATE": {"LEVEL3": []}})",
     R"(member "UPDATE.LEVEL3" must be an object, found an array)", nullptr},
    {"a text that is an array", "[1, 2]", "1_0.json: does not hold a JSON object (found an array)", nullptr},
    {"a text that is a string", R"("weapon")", "1_0.json: does not hold a JSON object", nullptr},
    {"an empty text", "", "1_0.json: is not valid JSON", nullptr},
    {"a broken text", R"({"price": 10,)", "1_0.json: is not valid JSON", nullptr},
};

TEST(ReadJson, FollowsTheReadingRules) {
    for (const WeaponCase& c : kWeaponCases) {
        SCOPED_TRACE(c.what);
        const auto read = ReadJson<JsonWeapon>(c.text, "1_0.json");
        if (c.error) {
            // ASSERT leaves the whole test, so the rows after a failing one are not run. It is
            // needed because the next line asks for an error, which only a refused text has.
            ASSERT_FALSE(read.ok());
            // A search and not a comparison, so a row may give just the part that matters, without
            // the file name or what was found.
            EXPECT_NE(read.error().find(c.error), std::string::npos) << "error was: " << read.error();
        } else {
            ASSERT_TRUE(read.ok()) << read.error();
            EXPECT_TRUE(c.check(read.value()));
        }
    }
}

TEST(ReadJson, ReadsArraysOfRecordsAndNamesTheFaultyRow) {
    const auto good = ReadJson<JsonSkills>(
        R"({"SkillParameters": [{"name": "Stealth I", "priceInfo": 1}, {"nameRU": "Тактика"}]})", "skills.json");
    ASSERT_TRUE(good.ok()) << good.error();
    // Has to be an ASSERT, since the lines below index both rows.
    ASSERT_EQ(good->SkillParameters.size(), 2u);
    EXPECT_EQ(good->SkillParameters[0].name, "Stealth I");
    EXPECT_EQ(good->SkillParameters[0].priceInfo, 1);
    EXPECT_EQ(good->SkillParameters[1].nameRU, "Тактика");
    // The second row has no priceInfo; defaults apply to each row of an array just as they do to
    // the outer record.
    EXPECT_EQ(good->SkillParameters[1].priceInfo, 0);

    // A missing array reads as an empty one and is not an error, unlike the positions of a level
    // layout below.
    EXPECT_TRUE(ReadJson<JsonSkills>("{}", "skills.json")->SkillParameters.empty());

    // The first row is correct, so the error has to carry the index of the second, counted from 0:
    // [1].
    const auto badRow = ReadJson<JsonSkills>(R"({"SkillParameters": [{"name": "a"}, {"priceInfo": "one"}]})",
                                             "skills.json");
    ASSERT_FALSE(badRow.ok());
    EXPECT_EQ(badRow.error(), R"(skills.json: member "SkillParameters[1].priceInfo" must be an integer, found a string)");

    const auto notArray = ReadJson<JsonSkills>(R"({"SkillParameters": {"name": "a"}})", "skills.json");
    ASSERT_FALSE(notArray.ok());
    EXPECT_EQ(notArray.error(), R"(skills.json: member "SkillParameters" must be an array, found an object)");

    // Here the row itself has the wrong type, so the path ends at the index and names no member.
    const auto notObjectRow = ReadJson<JsonSkills>(R"({"SkillParameters": [3]})", "skills.json");
    ASSERT_FALSE(notObjectRow.ok());
    EXPECT_EQ(notObjectRow.error(), R"(skills.json: member "SkillParameters[0]" must be an object, found an integer)");
}

TEST(ReadJson, AMissingFileIsAnErrorNamingIt) {
    test::TempDir dir;
    // The temporary folder has nothing put into it, so the name cannot exist. The error is
    // searched and not compared, which leaves room for a folder in front of the name.
    const auto read = ReadJsonFile<JsonWeapon>(dir / "3_6.json");
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.error().find("3_6.json: cannot be opened"), std::string::npos) << read.error();
}

TEST(ReadLevelLayout, RefusesWhatTheWireCannotCarry) {
    // The value -327.67 has to be accepted and 327.7 below refused, so the limit lies between the
    // two sizes; 32767 hundredths is the largest signed 16-bit number. The position also leaves
    // out y, which is allowed.
    const auto good = ReadLevelLayout(R"({"level": "Level_00", "positions": [{"x": -327.67, "z": 10, "yaw": 90}]})",
                                      "Level_00.json");
    ASSERT_TRUE(good.ok()) << good.error();
    EXPECT_FLOAT_EQ(good->positions[0].x, -327.67f);
    EXPECT_FLOAT_EQ(good->positions[0].yaw, 90.f);

    // The first position is in range, so the error has to point to the second one and to its z.
    const auto far = ReadLevelLayout(R"({"positions": [{"x": 1}, {"z": 327.7}]})", "Level_01.json");
    ASSERT_FALSE(far.ok());
    EXPECT_NE(far.error().find(R"(Level_01.json: member "positions[1].z")"), std::string::npos) << far.error();

    // A layout without positions is refused, although the level name alone is well formed.
    const auto none = ReadLevelLayout(R"({"level": "Level_02"})", "Level_02.json");
    ASSERT_FALSE(none.ok());
    EXPECT_NE(none.error().find("positions"), std::string::npos);
}

}  // namespace
}  // namespace longshot
