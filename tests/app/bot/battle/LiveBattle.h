#pragma once
// One client engine, set up as the app sets it up, against a reference server started in-process
// on a loopback address of the test's own: the menu's way into a close-range battle (the daily
// reward closed, FIGHT, the close range), then the battle policy stepped at the end of every frame
// until it has left from the final table, and the menu again. The frames run in real time, as the
// server's clock does.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "ReferenceServer.h"
#include "app/bot/BotHands.h"
#include "app/bot/battle/BattlePolicy.h"
#include "battle/BattleSettings.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/signin/DesktopSignIn.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "signin/SignInSeam.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

namespace longshot::bot::test {

struct LiveBattleOptions {
    std::string address;     // the server's loopback address, already moved (TestAddress)
    int battleSeconds = 40;  // the server's battle length
    int botHitPercent = 0;   // the server's bots' aim; 0: they never hit us
    std::vector<int> spawnPositions;
    BattleOptions policy;
    std::uint32_t seed = 1;  // the policy's and the battle's draws
    double timeoutSeconds = 100;
};

class LiveBattle {
public:
    explicit LiveBattle(LiveBattleOptions options) : options_(std::move(options)) {
        // LONGSHOT_TEST_VERBOSE=1 shows the client's and the server's log.
        Logging::SetConsole(std::getenv("LONGSHOT_TEST_VERBOSE") != nullptr);
        server::ServerOptions serverOptions;
        serverOptions.bindAddress = options_.address;
        serverOptions.httpPort = 0;
        serverOptions.dataDir = dataDir_.path() / "server";
        serverOptions.battleSeconds = options_.battleSeconds;
        serverOptions.botWaitSeconds = 1;
        serverOptions.adminSocket = false;
        serverOptions.battleTuning.botHitPercent = options_.botHitPercent;
        serverOptions.battleTuning.spawnPositions = options_.spawnPositions;
        server_ = std::make_unique<server::ReferenceServer>(serverOptions);
        serverError_ = server_->Start();

        PlayerPrefs::Open(dataDir_.path() / "client");
        Audio::SetBackend(std::make_shared<NullAudioBackend>());
        Screen::SetResolution(1280, 720);
        EventSystem::Of(engine_);
        // The version the server of this build requires: the client's own.
        engine_.SetVersion(server::DefaultRequiredVersion());
        Config& config = engine_.Service<Config>();
        config.masterHost = options_.address;
        config.contentHost = options_.address + ":" + std::to_string(server_->httpPort());
        config.dataDir = dataDir_.path() / "client";
        DesktopSignInOptions signIn;
        signIn.dataDir = config.dataDir;
        signIn.code = "bot-battle-code";
        signIn.name = "bot-battle";
        engine_.Service<SignInSeam>().client = std::make_unique<DesktopSignIn>(signIn, engine_);
        Caching::SetCacheDirectory(config.dataDir / "bundles");
        engine_.Service<BattleSettings>().seed = static_cast<int>(options_.seed);
        RegisterGameScenes(engine_);
        hands_ = std::make_unique<BotHands>(engine_);
    }

    ~LiveBattle() {
        policy_.reset();
        hands_.reset();
        AssetBundle::UnloadAllAssetBundles(true);
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
        server_->Stop();
        PlayerPrefs::Close();
        Logging::SetConsole(true);
    }

    const std::string& serverError() const { return serverError_; }

    // Plays from the menu to the menu again, or until the time-out; `eachFrame` looks at every
    // battle frame after the policy's step (the test's own eyes, not the bot's). `run` runs the
    // frames until the engine quits (a window's loop); by default headless in real time.
    void Play(const std::function<void(Engine&)>& eachFrame = {},
              const std::function<void(Engine&)>& run = {}) {
        engine_.LoadScene("Menu");
        const double until = engine_.realtimeSinceStartup() + options_.timeoutSeconds;
        const Engine::HookId hook =
            engine_.AddHook(FramePoint::FrameEnd, [this, &eachFrame, until] {
                Frame();
                if (eachFrame && inBattle_) eachFrame(engine_);
                if (engine_.realtimeSinceStartup() > until) engine_.Quit();
            });
        if (run)
            run(engine_);
        else
            engine_.RunRealtime(options_.timeoutSeconds, 60);
        engine_.RemoveHook(hook);
    }

    bool backInTheMenu() const { return backInTheMenu_; }
    bool enteredBattle() const { return enteredBattle_; }
    const BattlePolicy* policy() const { return policy_.get(); }
    Engine& engine() { return engine_; }

private:
    void Frame() {
        const std::string& scene = engine_.activeSceneName();
        inBattle_ = scene.rfind("Level_", 0) == 0;
        if (inBattle_) {
            enteredBattle_ = true;
            if (!policy_ && GameObject::Find("Main Camera"))
                policy_ = std::make_unique<BattlePolicy>(engine_, *hands_, options_.policy,
                                                         options_.seed);
            if (policy_) policy_->Step();
        } else if (scene == "Menu" && !enteredBattle_) {
            // The menu's way into a battle, one tap at a time as each screen comes.
            for (const char* button : {"ButtonHideDailyReward", "ButtonCloseRange", "ButtonFight"})
                if (hands_->Tap(button)) break;
        } else if (scene == "Menu" && policy_ && policy_->left()) {
            backInTheMenu_ = true;
            engine_.Quit();
        }
        hands_->EndFrame();
    }

    LiveBattleOptions options_;
    longshot::test::TempDir dataDir_;
    std::unique_ptr<server::ReferenceServer> server_;
    std::string serverError_;
    Engine engine_;
    std::unique_ptr<BotHands> hands_;
    std::unique_ptr<BattlePolicy> policy_;
    bool inBattle_ = false;
    bool enteredBattle_ = false;
    bool backInTheMenu_ = false;
};

}  // namespace longshot::bot::test
