// The packed bundle: the same files give the same bytes and version, a change of one byte gives a
// new version, the zip holds exactly the files at its root, and the build's bundle is that pack.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <zip.h>

#include "bundle/BundlePacker.h"
#include "menu/content/BundleCheck.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

// Packs the content folder with CollectBundleFiles and WriteBundleZip and compares the results as
// raw bytes, or entry by entry through libzip. BundleVersion is tried on the same file list with
// one thing changed at a time, and CheckBundle on a map of names to texts with one entry spoiled
// at a time. The last test compares the file at LONGSHOT_BUNDLE_FILE, and the version file beside
// it, with a fresh pack. Tests change only their own copies and temporary folders, so they can run
// in any order.
const std::filesystem::path kBundleDir = std::filesystem::path(LONGSHOT_CONTENT_DIR) / "weaponsettings";

// A file that cannot be opened gives an empty string and no failure, so two unreadable files would
// compare equal. A caller that compares two results has to rule that out itself.
std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
// returns one. After an error the caller still gets whatever was collected.
std::vector<BundleFile> ContentFiles() {
    auto collected = CollectBundleFiles(kBundleDir);
    EXPECT_EQ(collected.error, "");
    return collected.files;
}

// Name -> bytes of every entry, read back with libzip.
std::map<std::string, std::string> Entries(const std::filesystem::path& zipFile) {
    std::map<std::string, std::string> entries;
    int code = 0;
    zip_t* archive = zip_open(zipFile.c_str(), ZIP_RDONLY, &code);
    EXPECT_NE(archive, nullptr) << "zip_open error " << code;
    // The failed EXPECT above does not stop the function; without this return the loop would run
    // on a null archive.
    if (!archive) return entries;
    std::string previous;
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(archive, zip_uint64_t(i), 0, &stat);
        const std::string name = stat.name;
        // Strictly less, so a duplicate name fails as well as a wrong order. The map returned
        // would hide both, since it sorts and keeps one entry per name.
        EXPECT_LT(previous, name) << "entries sorted by name";
        previous = name;
        std::string bytes(stat.size, '\0');
        zip_file_t* file = zip_fopen_index(archive, zip_uint64_t(i), 0);
        // libzip returns the number of bytes read, or -1, so a short or failed read does not equal
        // the recorded size.
        EXPECT_EQ(zip_fread(file, bytes.data(), stat.size), zip_int64_t(stat.size));
        zip_fclose(file);
        entries[name] = bytes;
    }
    zip_close(archive);
    return entries;
}

TEST(BundlePack, PackingTwiceGivesTheSameBytesWithEveryFileAtTheRoot) {
    test::TempDir dir;
    auto files = ContentFiles();
    ASSERT_EQ(WriteBundleZip(files, dir / "first"), "");
    std::reverse(files.begin(), files.end());  // the order handed in does not matter either
    ASSERT_EQ(WriteBundleZip(files, dir / "second"), "");
    const std::string first = Bytes(dir / "first");
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, Bytes(dir / "second"));

    const auto entries = Entries(dir / "first");
    // Equal counts, together with the lookup of each name below, mean that the zip holds no entry
    // besides the packed files.
    ASSERT_EQ(entries.size(), files.size());
    for (const BundleFile& file : files) {
        ASSERT_EQ(entries.count(file.name), 1u) << file.name;
        EXPECT_EQ(entries.at(file.name), file.bytes) << file.name;
    }
}

TEST(BundlePack, TheVersionFollowsTheContentAndOnlyTheContent) {
    auto files = ContentFiles();
    const std::uint16_t version = BundleVersion(files);
    EXPECT_NE(version, 0);
    std::reverse(files.begin(), files.end());
    EXPECT_EQ(BundleVersion(files), version) << "order does not matter";

    auto oneByte = files;
    // Flipping the lowest bit always changes the byte and keeps the size. The line needs at least
    // six files and a sixth one that is not empty.
    oneByte[5].bytes[oneByte[5].bytes.size() / 2] ^= 0x01;
    EXPECT_NE(BundleVersion(oneByte), version);

    auto renamed = files;
    renamed[0].name += "x";
    EXPECT_NE(BundleVersion(renamed), version);

    auto fewer = files;
    fewer.pop_back();
    EXPECT_NE(BundleVersion(fewer), version);

    // Bytes moved from the end of one file to the start of the next are another content.
    std::vector<BundleFile> a = {{"a", "xy"}, {"b", "z"}};
    // Both lists have the same names and the same joined bytes "xyz"; only the boundary between
    // the files differs. A version taken over the joined contents alone would be equal for both.
    std::vector<BundleFile> b = {{"a", "x"}, {"b", "yz"}};
    EXPECT_NE(BundleVersion(a), BundleVersion(b));
}

TEST(BundlePack, CollectsOnlyPlainFilesOfTheFolder) {
    test::TempDir dir;
    // Each temporary stream is closed at the end of its statement, so the text is on disk before
    // the folder is collected. "b.json" is made first, so the expected order a, b is not the order
    // of creation.
    std::ofstream(dir / "b.json") << "{}";
    std::ofstream(dir / "a.json") << "{\"x\": 1}";
    std::ofstream(dir / ".b.json.swp") << "editor";
    std::filesystem::create_directory(dir / "sub");
    std::ofstream(dir / "sub" / "c.json") << "{}";
    const auto collected = CollectBundleFiles(dir.path());
    ASSERT_EQ(collected.error, "");
    ASSERT_EQ(collected.files.size(), 2u);
    EXPECT_EQ(collected.files[0].name, "a.json");
    EXPECT_EQ(collected.files[0].bytes, "{\"x\": 1}");
    EXPECT_EQ(collected.files[1].name, "b.json");

    EXPECT_NE(CollectBundleFiles(dir / "missing").error, "");
}

TEST(BundlePack, ABundleTheGameCannotReadIsRefused) {
    std::map<std::string, std::string, std::less<>> texts;
    for (const auto& file : ContentFiles()) texts.emplace(file.name, file.bytes);
    // The untouched content has to pass first; then each refusal below comes from the one entry
    // changed in the copy.
    ASSERT_EQ(CheckBundle(texts), "");

    auto missing = texts;
    missing.erase("camo_7.json");
    EXPECT_EQ(CheckBundle(missing), "camo_7.json: is missing from the bundle");

    auto wrongType = texts;
    wrongType["2_3.json"] = R"({"UPDATE": {"LEVEL1": {"STOCK": {"priceUpdate": "cheap"}}}})";
    EXPECT_EQ(CheckBundle(wrongType),
              R"(2_3.json: member "UPDATE.LEVEL1.STOCK.priceUpdate" must be an integer, found a string)");

    auto divisorZero = texts;
    // The text leaves out "maxDistance", which therefore reads as 0 and is refused although the
    // JSON itself is valid.
    divisorZero["1_0.json"] = R"({"timePauseFire": 0.3})";
    EXPECT_NE(CheckBundle(divisorZero).find("1_0.json: member \"maxDistance\" must be above 0"), std::string::npos);

    auto shortTable = texts;
    shortTable["skills.json"] = R"({"SkillParameters": [{}]})";
    EXPECT_NE(CheckBundle(shortTable).find("skills.json: member \"SkillParameters\" holds 1 rows"), std::string::npos);

    auto levelTwoAtStart = texts;
    levelTwoAtStart["LevelXP.json"] = R"({"LevelXP": [{"XP": 0, "LEVEL": 2}]})";
    EXPECT_NE(CheckBundle(levelTwoAtStart).find("LevelXP[0].XP"), std::string::npos);
}

TEST(BundlePack, TheBuildsBundleIsTheContentPacked) {
    const std::filesystem::path built = LONGSHOT_BUNDLE_FILE;
    ASSERT_TRUE(std::filesystem::exists(built)) << built;
    test::TempDir dir;
    ASSERT_EQ(WriteBundleZip(ContentFiles(), dir / "weaponsettings"), "");
    EXPECT_EQ(Bytes(built), Bytes(dir / "weaponsettings")) << "rebuild: the content changed since the last pack";
    auto versionFile = built;
    // += appends to the file name itself, while / would look for ".version" inside a folder of
    // that name.
    versionFile += ".version";
    EXPECT_EQ(Bytes(versionFile), std::to_string(BundleVersion(ContentFiles())) + "\n");
}

}  // namespace
}  // namespace longshot
