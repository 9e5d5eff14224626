// Resources by name: what loads, what is refused, what is missing, and the cache.
#include "platform/audio/AudioClip.h"
#include "platform/log/Logging.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/TestAssets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace longshot {
namespace {

using namespace std::string_literals;

// Each test starts with one good picture and one good sound under a fresh root. The root is static
// state shared by all tests, so TearDown unsets it before the temporary directory object goes
// away.
class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::Memory().Clear();
        root = dir / "Resources";
        // The colour is packed as RGBA: red 0xff, green and blue 0, alpha 0x80. The pixel checks
        // below rely on those values.
        test::WritePng(root / "GUI/GUNS/gun_1.png", 0xff000080);
        test::WriteWav(root / "AudioDone/shot.wav", 22050, 2205);
        Resources::SetRoot(root);
    }
    void TearDown() override { Resources::SetRoot({}); }

    test::TempDir dir;
    std::filesystem::path root;
};

TEST_F(ResourcesTest, SpritesAndSoundsLoadByNameWithoutExtension) {
    auto sprite = Resources::Load<Sprite>("GUI/GUNS/gun_1");
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->name, "GUI/GUNS/gun_1");
    EXPECT_EQ(sprite->width, 4);
    EXPECT_EQ(sprite->height, 4);
    // The pixels are decoded when first asked for.
    EXPECT_TRUE(sprite->pixels.empty());
    // 4 by 4 pixels of 4 bytes each make 64 bytes. Byte 0 is the first pixel's red and byte 3 its
    // alpha.
    ASSERT_EQ(sprite->Pixels().size(), 64u);
    EXPECT_EQ(sprite->Pixels()[0], 0xff);
    EXPECT_EQ(sprite->Pixels()[3], 0x80);

    auto clip = Resources::Load<AudioClip>("AudioDone/shot");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "AudioDone/shot");
    EXPECT_EQ(clip->frequency(), 22050);
    EXPECT_EQ(clip->channels(), 1);
    EXPECT_EQ(clip->samples(), 2205);
    // 2205 samples at 22050 per second last 0.1 seconds.
    EXPECT_NEAR(clip->length(), 0.1f, 1e-6);
    EXPECT_EQ(clip->data()[100], 0.0f);
}

TEST_F(ResourcesTest, LoadedResourcesAreSharedUntilTheRootChanges) {
    auto first = Resources::Load<Sprite>("GUI/GUNS/gun_1");
    EXPECT_EQ(Resources::Load<Sprite>("GUI/GUNS/gun_1"), first);
    // The same name as another type is another resource (and here none).
    EXPECT_FALSE(Resources::Load<AudioClip>("GUI/GUNS/gun_1"));
    // Setting the same path again must still empty the cache. The test keeps holding the first
    // sprite, so the new one cannot reuse its address and the comparison below is meaningful.
    Resources::SetRoot(root);
    auto again = Resources::Load<Sprite>("GUI/GUNS/gun_1");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
}

TEST_F(ResourcesTest, NamesThatCouldLeaveTheRootAreRefused) {
    // Each of these names a real file, so only the refusal keeps it from loading.
    test::WritePng(dir / "outside.png", 0xffffffff);
    test::WritePng(root / "GUI/a\\b.png", 0xffffffff);
    test::WritePng(root / "GUI/x..y.png", 0xffffffff);
    // The s suffix keeps the embedded null in the string. Cut off at the null, that name would
    // match the fixture's real gun_1 picture.
    const std::string names[] = {
        (dir / "outside").string(),  // absolute
        "../outside",
        "GUI/../../outside",
        "GUI/a\\b",
        "GUI/x..y",
        "GUI/GUNS/gun_1\0.png"s,
        "",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Cleared for every name, so a warning left by an earlier one cannot satisfy the check.
        Logging::Memory().Clear();
        EXPECT_FALSE(Resources::Load<Sprite>(name));
        EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "Resources: refused"));
    }
    EXPECT_TRUE(Resources::Load<Sprite>("GUI/GUNS/gun_1")) << "a plain name still loads";
}

TEST_F(ResourcesTest, MissingOrBrokenFilesGiveNothingAndAWarning) {
    EXPECT_FALSE(Resources::Load<AudioClip>("AudioDone/missing"));
    EXPECT_TRUE(
        Logging::Memory().Contains(Logging::Level::Warning, "\"AudioDone/missing\" not found"));

    test::WriteBytes(root / "GUI/broken.png", "not a picture");
    // The s suffix is needed here too, because the size field contains zero bytes that would
    // otherwise end the string after five characters.
    test::WriteBytes(root / "AudioDone/broken.wav", "RIFF\x10\0\0\0WAVEjunk"s);
    test::WriteBytes(root / "AudioDone/empty.wav", "");
    Logging::Memory().Clear();
    EXPECT_FALSE(Resources::Load<Sprite>("GUI/broken"));
    EXPECT_FALSE(Resources::Load<AudioClip>("AudioDone/broken"));
    EXPECT_FALSE(Resources::Load<AudioClip>("AudioDone/empty"));
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "cannot read picture"));
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "cannot read sound"));

    // A picture whose header is good and whose data is cut short loads, then draws nothing.
    const std::string good = test::ReadBytes(root / "GUI/GUNS/gun_1.png");
    // A PNG starts with an 8 byte signature and a 25 byte header chunk, 33 bytes together. Keeping
    // 40 leaves the dimensions readable and cuts into the chunk after them, so the failure appears
    // at decoding and not at loading.
    test::WriteBytes(root / "GUI/cut.png", good.substr(0, 40));
    auto cut = Resources::Load<Sprite>("GUI/cut");
    ASSERT_TRUE(cut);
    EXPECT_TRUE(cut->Pixels().empty());
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "cannot decode picture"));

    // A root that does not exist must give an empty result for a name that was good before.
    Resources::SetRoot(dir / "nowhere");
    EXPECT_FALSE(Resources::Load<Sprite>("GUI/GUNS/gun_1"));
}

TEST(ResourcesRoot, FallsBackToTheSourceTreeWhenNoneIsSet) {
    // Runs without the fixture, so it clears the root itself and does not depend on which tests
    // ran earlier.
    Resources::SetRoot({});
    EXPECT_EQ(Resources::root().filename(), "Resources");
}

}  // namespace
}  // namespace longshot
