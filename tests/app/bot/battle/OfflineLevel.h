#pragma once
// A real level (close range unless a test picks another gun type), entered as a match found
// leaves the menu but with the client offline: each frame a snapshot places us at firing
// position 1 and shows the soldiers of four other players at 2 to 5. Frames are stepped at 60 a
// second of simulated time, which the real-time clock follows. Hands for the bot, and the display
// to check what they did.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>

#include "app/bot/BotHands.h"
#include "battle/BattleSettings.h"
#include "battle/GUIControl.h"
#include "bundle/BundleInfo.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/LevelLayout.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "support/MenuNetwork.h"
#include "support/TempDir.h"
#include "support/WireFixtures.h"

namespace longshot::bot::test {

class OfflineLevel : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kPlayers = 5;

    OfflineLevel() {
        Logging::SetConsole(std::getenv("LONGSHOT_TEST_VERBOSE") != nullptr);
        PlayerPrefs::Open(dataDir.path());
        engine.SetRealtimeClock([this] { return engine.time(); });
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.SetResolution(1280, 720, false);
        // The battle's own draws (sway, damage) repeat from run to run.
        engine.Service<BattleSettings>().seed = 17;
        RegisterGameScenes(engine);
        EventSystem::Of(engine);
    }
    ~OfflineLevel() override {
        hands.reset();
        AssetBundle::UnloadAllAssetBundles(true);
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
        PlayerPrefs::Close();
        Logging::SetConsole(true);
    }

    void SetUp() override {
        ASSERT_TRUE(AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath).bundle);
        network = longshot::test::NetworkFromTheMenu(gunType);
        network->numberReqGameMode = gunType;  // the bronze league
        network->inputDataBalances.store(
            std::make_shared<const BalancesRecord>(longshot::test::Balances()
                                                       .EquippedGun(gunType, 1)
                                                       .Wear(gunType, 1, gunWear)
                                                       .Usd(dollars)
                                                       .Record()));
        Client& client = *NetworkControl::client;
        for (int slot = 0; slot < kPlayers; ++slot)
            client.userName[slot] = "Player" + std::to_string(slot);
        client.numberInRoom = 0;
        client.windAngle = 75;
        client.status = 3;
        SceneManager::LoadScene(LevelSceneName(gunType));
        Run(1);
        ASSERT_EQ(SceneManager::activeSceneName(), LevelSceneName(gunType));
        hands = std::make_unique<BotHands>(engine);
        display = GameObject::Find("Main Camera")->GetComponent<GUIControl>();
    }

    void Snapshot() {
        std::lock_guard lock(network->thisLock);
        std::array<longshot::test::SnapshotBlock, kPlayers> blocks;
        for (int slot = 0; slot < kPlayers; ++slot)
            blocks[static_cast<std::size_t>(slot)] = {.numberInRoom = slot,
                                                      .positionInLevel = slot + 1};
        longshot::test::WriteSnapshot(network->inputDataSnapshot, blocks);
        network->flReceiveNewDataSnapshot.store(true, std::memory_order_release);
    }

    // Frames, each with a snapshot; `look` runs at the end of each, before the hands' EndFrame.
    template <class Look>
    void Run(int frames, Look look) {
        for (int i = 0; i < frames; ++i) {
            Snapshot();
            engine.Step(kFrame);
            look();
            if (hands) hands->EndFrame();
        }
    }
    void Run(int frames) {
        Run(frames, [] {});
    }

    // The help closed and the scope taken, as a player starts.
    void ToTheScope() {
        Run(5);
        ASSERT_TRUE(hands->Tap("ButtonHelpHide"));
        Run(5);
        hands->Press(Key::B);
        Run(30);
        ASSERT_TRUE(GameObject::Find("ButtonBinocularOn")) << "the scope is up";
    }

    int gunType = 0;  // set before SetUp
    int gunWear = 0;  // of the equipped gun, set before SetUp
    int dollars = 0;  // the balance, set before SetUp
    longshot::test::TempDir dataDir;
    Engine engine;
    NetworkControl* network = nullptr;
    std::unique_ptr<BotHands> hands;
    GUIControl* display = nullptr;
};

}  // namespace longshot::bot::test
