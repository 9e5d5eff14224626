// Open archives: exact names, missing files, one open archive per name, reading after Unload.
#include <fstream>

#include <gtest/gtest.h>

#include "BundleZip.h"
#include "platform/bundles/AssetBundle.h"

namespace longshot {
namespace {

// The table of open archives is static and outlives a single test, so the fixture supplies one
// shared archive image and empties that table after each test.
class AssetBundleTest : public ::testing::Test {
protected:
    // Tests end with archives still open, and a failed ASSERT returns early. Without this, the
    // next test's load of "weaponsettings" would be refused as a second archive of that name.
    void TearDown() override { AssetBundle::UnloadAllAssetBundles(true); }

    // The empty entry is there to tell a file with no text, read as "", from a missing one, read
    // as nullopt.
    const std::string zip_ = test::MakeZip(
        {{"LevelXP.json", R"({"LevelXP":[]})"}, {"1_0.json", "{}"}, {"empty.json", ""}});
};

TEST_F(AssetBundleTest, ReadsTextsByExactName) {
    auto loaded = AssetBundle::LoadFromMemory("weaponsettings", zip_);
    ASSERT_TRUE(loaded.bundle) << loaded.error;
    const auto& bundle = *loaded.bundle;
    EXPECT_EQ(bundle.name, "weaponsettings");
    EXPECT_EQ(bundle.LoadTextAsset("LevelXP.json"), R"({"LevelXP":[]})");
    EXPECT_EQ(bundle.LoadTextAsset("empty.json"), "");
    // Near misses by case, extension, trailing space and leading slash. The last view has an
    // explicit length of 10: eight characters, a NUL and an x. Cut at the NUL, it would match the
    // existing 1_0.json.
    for (std::string_view absent : std::initializer_list<std::string_view>{
             "levelxp.json", "LevelXP", "LevelXP.json ", "/LevelXP.json", "missing.json", "",
             std::string_view("1_0.json\0x", 10)})
        EXPECT_EQ(bundle.LoadTextAsset(absent), std::nullopt) << absent;
}

TEST_F(AssetBundleTest, ASecondArchiveOfANameIsRefusedUntilTheFirstIsUnloaded) {
    auto first = AssetBundle::LoadFromMemory("weaponsettings", zip_);
    ASSERT_TRUE(first.bundle);
    auto second = AssetBundle::LoadFromMemory("weaponsettings", zip_);
    EXPECT_FALSE(second.bundle);
    EXPECT_NE(second.error.find("weaponsettings"), std::string::npos) << second.error;
    // The returned pointer is dropped at once, yet the archive still counts below: the table
    // itself keeps it open. The refused second load adds nothing, hence two.
    ASSERT_TRUE(AssetBundle::LoadFromMemory("other", zip_).bundle);
    ASSERT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 2u);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles()[0]->name, "weaponsettings");

    first.bundle->Unload(false);
    // A holder of the closed archive keeps a valid object that reads nothing.
    EXPECT_FALSE(first.bundle->isLoaded());
    EXPECT_EQ(first.bundle->LoadTextAsset("LevelXP.json"), std::nullopt);
    // Only "other" is left, so the name is free and the next load succeeds.
    ASSERT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
    EXPECT_TRUE(AssetBundle::LoadFromMemory("weaponsettings", zip_).bundle);
}

TEST_F(AssetBundleTest, FromFileAndWhatIsNoArchive) {
    test::TempDir dir;
    std::ofstream(dir / "good.zip", std::ios::binary) << zip_;
    std::ofstream(dir / "bad.zip", std::ios::binary) << "<html>Not Found</html>";
    auto good = AssetBundle::LoadFromFile("weaponsettings", dir / "good.zip");
    ASSERT_TRUE(good.bundle) << good.error;
    EXPECT_EQ(good.bundle->LoadTextAsset("1_0.json"), "{}");

    EXPECT_FALSE(AssetBundle::LoadFromFile("bad", dir / "bad.zip").bundle);
    EXPECT_FALSE(AssetBundle::LoadFromFile("none", dir / "none.zip").bundle);
    EXPECT_FALSE(AssetBundle::LoadFromMemory("html", "<html>Not Found</html>").bundle);
    // A zip's central directory lies at its end, so the first half has lost it.
    EXPECT_FALSE(AssetBundle::LoadFromMemory("cut", zip_.substr(0, zip_.size() / 2)).bundle);
    EXPECT_EQ(AssetBundle::GetAllLoadedAssetBundles().size(), 1u);
}

// Files are found by name: an archive naming two entries alike opens neither from memory nor from
// a file. (libzip writes no such archive, so the second name is patched in, in both headers.)
TEST_F(AssetBundleTest, AnArchiveNamingTwoEntriesAlikeDoesNotOpen) {
    std::string twice = test::MakeZip({{"camo_1.json", "{}"}, {"camo_2.json", R"({"price": 1})"}});
    // Both names are 11 characters long, so the offsets and lengths stored in the zip stay valid.
    // Each pass removes one occurrence, which ends the loop.
    for (std::size_t at = twice.find("camo_2.json"); at != std::string::npos; at = twice.find("camo_2.json"))
        twice.replace(at, 11, "camo_1.json");
    const auto loaded = AssetBundle::LoadFromMemory("weaponsettings", twice);
    EXPECT_FALSE(loaded.bundle);
    EXPECT_NE(loaded.error.find("already exists"), std::string::npos) << loaded.error;
    test::TempDir dir;
    std::ofstream(dir / "twice.zip", std::ios::binary) << twice;
    EXPECT_FALSE(AssetBundle::LoadFromFile("weaponsettings", dir / "twice.zip").bundle);
    // Neither refused load leaves an entry behind.
    EXPECT_TRUE(AssetBundle::GetAllLoadedAssetBundles().empty());
}

}  // namespace
}  // namespace longshot
