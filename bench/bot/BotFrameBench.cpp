// One headless frame of a close-range battle ("Level_00") with the battle policy playing it, and
// the same frame without the policy: what a bot costs on top of the game it plays, and so how
// many bot clients one core carries at 60 frames a second (1 s / 60 / the frame with the bot).
//
// The client is offline (the master host does not resolve): the snapshot of five players that
// places us and shows four soldiers is written each frame as the network thread would write it.
// With the policy the frame is a player's whole frame: the policy looks at the screen and the
// soldiers in view, drags the aim, takes the scope, swipes the dials and fires, so the shots'
// traces and the display's answers are in the frame too.
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <memory>

#include "app/bot/BotHands.h"
#include "app/bot/battle/BattlePolicy.h"
#include "bundle/BundleInfo.h"
#include "menu/content/ContentFiles.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Logging.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"
#include "support/MenuNetwork.h"
#include "support/WireFixtures.h"

namespace longshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kPlayers = 5;
constexpr int kOwnSlot = 0;

struct BotFrame {
    explicit BotFrame(bool withBot) {
        Logging::SetConsole(false);
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        // The battle's time is the frames' (60 a second), however fast they run here; the
        // policy's waits go by it too.
        engine.SetRealtimeClock([this] { return engine.time(); });
        engine.SetResolution(1280, 720, false);
        RegisterGameScenes(engine);
        EventSystem::Of(engine);
        if (!AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath).bundle) return;
        network = test::NetworkFromTheMenu(0);  // the first close-range gun
        network->numberReqGameMode = 0;
        Client& client = *NetworkControl::client;
        for (int slot = 0; slot < kPlayers; ++slot)
            client.userName[slot] = "Player" + std::to_string(slot);
        client.numberInRoom = kOwnSlot;
        client.windAngle = 75;
        client.status = 3;
        SceneManager::LoadScene("Level_00");
        engine.Step(kFrame);
        if (SceneManager::activeSceneName() != "Level_00") return;
        hands = std::make_unique<bot::BotHands>(engine);
        if (withBot) {
            policy = std::make_unique<bot::BattlePolicy>(engine, *hands,
                                                         bot::BattleOptions{.skill = 0.7f}, 3);
            engine.AddHook(FramePoint::FrameEnd, [this] {
                const auto start = std::chrono::steady_clock::now();
                policy->Step();
                hands->EndFrame();
                stepSeconds +=
                    std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                ++steps;
            });
        }
        // The help closed, placed, a few seconds of the battle first; without the bot a player
        // who closed the help, took the scope and rests a finger on the aiming area.
        for (int frame = 0; frame < 600; ++frame) {
            if (!withBot && frame == 60) hands->Tap("ButtonHelpHide");
            if (!withBot && frame == 120) hands->Press(Key::B);
            Frame();
            if (!withBot) hands->EndFrame();
        }
        stepSeconds = 0;
        steps = 0;
        ready = true;
    }

    ~BotFrame() {
        policy.reset();
        hands.reset();
        AssetBundle::UnloadAllAssetBundles(true);
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
    }

    void Snapshot() {
        std::lock_guard lock(network->thisLock);
        std::array<test::SnapshotBlock, kPlayers> blocks;
        for (int slot = 0; slot < kPlayers; ++slot)
            blocks[static_cast<std::size_t>(slot)] = {
                .numberInRoom = slot,
                .positionInLevel = slot + 1,
                .angleHorizontal = 9000 + (frames * 10 + slot * 1000) % 9000,
                .flBinocular = slot % 2,
            };
        test::WriteSnapshot(network->inputDataSnapshot, blocks, {.time = frames / 60 % 150});
        network->flReceiveNewDataSnapshot.store(true, std::memory_order_release);
    }

    void Frame() {
        Snapshot();
        // The player's finger without the bot, moving a little as a player aims.
        if (!policy && hands && frames >= 180) {
            const Vector2 at(200.0f + static_cast<float>(frames % 40), 300.0f);
            if (frames == 180)
                hands->FingerDown(bot::BotHands::kFirstDragFinger, at);
            else
                hands->FingerMove(bot::BotHands::kFirstDragFinger, at);
        }
        engine.Step(kFrame);
        ++frames;
    }

    Engine engine;
    NetworkControl* network = nullptr;
    std::unique_ptr<bot::BotHands> hands;
    std::unique_ptr<bot::BattlePolicy> policy;
    int frames = 0;
    double stepSeconds = 0;
    long steps = 0;
    bool ready = false;
};

void Run(benchmark::State& state, bool withBot) {
    BotFrame battle(withBot);
    if (!battle.ready) {
        state.SkipWithError("no battle scene \"Level_00\" with the built content bundle");
        return;
    }
    const int shotsBefore = battle.policy ? battle.policy->tally().shots : 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) battle.Frame();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (battle.policy) {
        state.counters["bot_step_us"] = battle.steps ? battle.stepSeconds / battle.steps * 1e6 : 0;
        state.counters["bot_shots"] = battle.policy->tally().shots - shotsBefore;
    }
    // The frames a core runs in a second, over the 60 each client needs.
    if (seconds > 0)
        state.counters["clients_per_core"] =
            static_cast<double>(state.iterations()) / seconds / 60.0;
}

void BM_BattleFrameWithoutBot(benchmark::State& state) {
    Run(state, false);
}
void BM_BattleFrameWithBot(benchmark::State& state) {
    Run(state, true);
}
BENCHMARK(BM_BattleFrameWithoutBot)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_BattleFrameWithBot)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
