// The replay's scratch data directory: fresh, private, and gone afterwards with what was written
// in it, and nothing outside it.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/recording/ScratchDataDir.h"
#include "support/TempDir.h"

namespace longshot::recording {
namespace {

namespace fs = std::filesystem;

TEST(ScratchDataDir, IsFreshAndPrivateAndGoesWithAllItHolds) {
    test::TempDir place;
    const fs::path outside = place / "player.db";
    std::ofstream(outside) << "the player's";
    std::string error;
    fs::path made;
    {
        std::optional<ScratchDataDir> scratch = ScratchDataDir::Make(place.path(), error);
        ASSERT_TRUE(scratch) << error;
        std::optional<ScratchDataDir> other = ScratchDataDir::Make(place.path(), error);
        ASSERT_TRUE(other) << error;
        made = scratch->path();
        EXPECT_NE(made, other->path());
        EXPECT_EQ(made.parent_path(), place.path());
        EXPECT_EQ(made.filename().string().rfind("longshot-replay-", 0), 0u) << made;
        struct stat info {};
        ASSERT_EQ(::stat(made.c_str(), &info), 0);
        EXPECT_TRUE(S_ISDIR(info.st_mode));
        EXPECT_EQ(info.st_mode & 0777, 0700u);
        EXPECT_TRUE(fs::is_empty(made));

        // What a replay leaves there: settings, a log, a cache with a file in it, and a link
        // out of the directory.
        std::ofstream(made / "prefs.db") << "x";
        fs::create_directories(made / "bundles" / "0a1b");
        std::ofstream(made / "bundles" / "0a1b" / "64216.bundle") << "zip";
        fs::create_symlink(outside, made / "link-out");
        fs::create_directory_symlink(place.path(), made / "dir-link-out");

        // A move hands the directory over; it goes once, with its last owner.
        ScratchDataDir moved(std::move(*scratch));
        scratch.reset();
        EXPECT_TRUE(fs::exists(made / "prefs.db"));
        EXPECT_EQ(moved.path(), made);
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(made)));
    std::ifstream in(outside);
    std::string kept;
    std::getline(in, kept);
    EXPECT_EQ(kept, "the player's") << "what a link pointed at stays";
    std::size_t left = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(place.path())) ++left;
    EXPECT_EQ(left, 1u) << "only the player's file is left";
}

TEST(ScratchDataDir, APlaceThatCannotHoldItIsNamed) {
    test::TempDir place;
    std::ofstream(place / "a-file") << "x";
    std::string error;
    EXPECT_FALSE(ScratchDataDir::Make(place / "missing", error));
    EXPECT_NE(error.find((place / "missing").string()), std::string::npos) << error;
    EXPECT_FALSE(ScratchDataDir::Make(place / "a-file", error));
    EXPECT_NE(error.find("a-file"), std::string::npos) << error;
}

TEST(ScratchDataDir, IsMadeInTheSystemsTemporaryDirectoryByDefault) {
    std::string error;
    fs::path made;
    {
        std::optional<ScratchDataDir> scratch = ScratchDataDir::Make(error);
        ASSERT_TRUE(scratch) << error;
        made = scratch->path();
        EXPECT_EQ(made.parent_path(), fs::temp_directory_path());
    }
    EXPECT_FALSE(fs::exists(made));
}

}  // namespace
}  // namespace longshot::recording
