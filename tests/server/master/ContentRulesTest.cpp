// The master reads its rules from the bundle it serves through the client's own checks: a bundle a
// client would refuse stops the start, naming the bundle and what is at fault.
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "bundle/BundleInfo.h"
#include "bundle/BundlePacker.h"
#include "master/ContentRules.h"
#include "platform/bundles/ZipArchive.h"
#include "support/TempDir.h"

namespace longshot::server {
namespace {

class ContentRulesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::ifstream in(kBuiltBundlePath, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        ASSERT_FALSE(bytes.empty());
    }
    LoadedRules Load(const std::string& zip) {
        std::ofstream(dir / "bundle.zip", std::ios::binary) << zip;
        return LoadContentRules(dir / "bundle.zip");
    }

    test::TempDir dir;
    std::string bytes;
};

TEST_F(ContentRulesTest, TheBuiltBundleGivesEveryRecordAndItsVersion) {
    const LoadedRules loaded = Load(bytes);
    ASSERT_TRUE(loaded.rules) << loaded.error;
    EXPECT_EQ(loaded.bundleVersion, kBuiltBundleVersion);
    EXPECT_TRUE(loaded.rules->Weapon(2, 6));
    EXPECT_TRUE(loaded.rules->Camo(7));
    EXPECT_EQ(loaded.rules->Leagues().LevelType.size(), 9u);
}

TEST_F(ContentRulesTest, WhatAClientWouldRefuseStopsTheStart) {
    // Two entries of one name: the second file's name patched over, in both of its headers.
    std::string twice = bytes;
    for (std::size_t at = twice.find("camo_2.json"); at != std::string::npos; at = twice.find("camo_2.json"))
        twice.replace(at, 11, "camo_1.json");
    LoadedRules loaded = Load(twice);
    EXPECT_FALSE(loaded.rules);
    EXPECT_NE(loaded.error.find("two entries named camo_1.json"), std::string::npos)
        << loaded.error;

    loaded = Load(bytes.substr(0, bytes.size() / 2));
    EXPECT_FALSE(loaded.rules);
    EXPECT_NE(loaded.error.find("bundle.zip"), std::string::npos) << loaded.error;

    std::vector<BundleFile> files = CollectBundleFiles(std::string(LONGSHOT_CONTENT_DIR) + "/weaponsettings").files;
    for (BundleFile& file : files)
        if (file.name == "3_1.json") file.bytes = R"({"damage": "high"})";
    ASSERT_EQ(WriteBundleZip(files, dir / "bad.zip"), "");
    loaded = LoadContentRules(dir / "bad.zip");
    EXPECT_FALSE(loaded.rules);
    EXPECT_NE(loaded.error.find("3_1.json: member \"damage\""), std::string::npos) << loaded.error;
}

// What the zip's consistency check and the entry limit catch, named by the entry where it can be.
TEST_F(ContentRulesTest, AnArchiveTheClientWouldNotOpenStopsTheStart) {
    // The local header names another file than the central directory does: only the
    // consistency check sees it.
    std::string inconsistent = bytes;
    const std::size_t local = inconsistent.find("camo_2.json");
    ASSERT_NE(local, std::string::npos);
    inconsistent.replace(local, 11, "camo_9.json");
    LoadedRules loaded = Load(inconsistent);
    EXPECT_FALSE(loaded.rules);
    EXPECT_NE(loaded.error.find("bundle.zip: cannot open the bundle"), std::string::npos)
        << loaded.error;

    std::vector<BundleFile> files =
        CollectBundleFiles(std::string(LONGSHOT_CONTENT_DIR) + "/weaponsettings").files;
    files.push_back({"huge.json", std::string(ZipArchive::maxEntryBytes + 1, ' ')});
    ASSERT_EQ(WriteBundleZip(files, dir / "huge.zip"), "");
    loaded = LoadContentRules(dir / "huge.zip");
    EXPECT_FALSE(loaded.rules);
    EXPECT_NE(loaded.error.find("cannot read entry huge.json (damaged, or above 64 MB)"),
              std::string::npos)
        << loaded.error;
}

}  // namespace
}  // namespace longshot::server
