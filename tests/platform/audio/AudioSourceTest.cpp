// Sound players over the null backend, which records what played.
#include "platform/audio/AudioSource.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/resources/TestAssets.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

namespace longshot {
namespace {

// Plays clips through an AudioSource on a game object and checks what reached a recording backend.
// The backend, the resource root and the memory log are global, so SetUp installs or clears them
// before the source is used, and TearDown puts the former backend back and resets the root. One
// clip is loaded from a WAV file written to a temporary directory; the others are built from
// samples in memory.
class AudioSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Logging::Memory().Clear();
        previous = Audio::SetBackend(backend);
        test::WriteWav(dir / "Resources/AudioDone/magazine_load_01.wav", 44100, 441);
        Resources::SetRoot(dir / "Resources");
        player = GameObject::Create("Main Camera");
        source = player->AddComponent<AudioSource>();
    }
    void TearDown() override {
        Audio::SetBackend(previous);
        Resources::SetRoot({});
    }

    test::TempDir dir;
    std::shared_ptr<NullAudioBackend> backend = std::make_shared<NullAudioBackend>();
    std::shared_ptr<AudioBackend> previous;
    Engine engine;
    // Borrowed pointers: the fixture never deletes the object or its component.
    GameObject* player = nullptr;
    AudioSource* source = nullptr;
};

TEST_F(AudioSourceTest, PlaysAreRecordedWithClipAndVolume) {
    source->clip = Resources::Load<AudioClip>("AudioDone/magazine_load_01");
    ASSERT_TRUE(source->clip);
    source->volume = 0.5f;
    source->Play();
    // A clip made by code plays the same way.
    auto tone = std::make_shared<AudioClip>("tone", 8000, 1, std::vector<float>(80, 0.25f));
    // The one-shot's scale multiplies the source's volume, 0.5 * 0.5 = 0.25, and the clip passed
    // in plays instead of source->clip.
    source->PlayOneShot(tone, 0.5f);
    source->volume = 3.0f;  // beyond full: clamped
    source->Play();

    ASSERT_EQ(backend->plays().size(), 3u);
    const auto& plays = backend->plays();
    EXPECT_EQ(plays[0].clipName, "AudioDone/magazine_load_01");
    EXPECT_FLOAT_EQ(plays[0].volume, 0.5f);
    EXPECT_FALSE(plays[0].oneShot);
    EXPECT_EQ(plays[0].sourceObject, "Main Camera");
    EXPECT_EQ(plays[1].clipName, "tone");
    EXPECT_FLOAT_EQ(plays[1].volume, 0.25f);
    EXPECT_TRUE(plays[1].oneShot);
    EXPECT_FLOAT_EQ(plays[2].volume, 1.0f);
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrWhileInactive) {
    source->Play();  // no clip yet
    source->PlayOneShot(nullptr);
    EXPECT_TRUE(backend->plays().empty());

    source->clip = Resources::Load<AudioClip>("AudioDone/magazine_load_01");
    player->SetActive(false);
    // The clip is set now, so only the inactive object can hold this play back; the warning must
    // name that object.
    source->Play();
    EXPECT_TRUE(backend->plays().empty());
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "\"Main Camera\""));
    EXPECT_GE(backend->stopCount(), 1u) << "deactivation stops the source's voice";

    player->SetActive(true);
    source->Play();
    // Exactly one: the plays refused earlier are not kept and played on activation.
    EXPECT_EQ(backend->plays().size(), 1u);
}

TEST_F(AudioSourceTest, WithNoBackendSetPlaysGoToTheBuiltInNullOne) {
    // Audio::backend() must still give a usable object after this; TearDown replaces it with the
    // former backend.
    Audio::SetBackend(nullptr);
    auto* builtIn = dynamic_cast<NullAudioBackend*>(&Audio::backend());
    ASSERT_NE(builtIn, nullptr);
    // The built-in backend may already hold plays from before this test, so the count has to start
    // from nothing.
    builtIn->Clear();
    source->clip = std::make_shared<AudioClip>("click", 8000, 1, std::vector<float>(8));
    source->Play();
    EXPECT_EQ(builtIn->playCount(), 1u);
    EXPECT_TRUE(backend->plays().empty());
}

}  // namespace
}  // namespace longshot
