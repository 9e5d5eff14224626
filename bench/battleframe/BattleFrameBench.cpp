// One headless frame of a battle in the real scene "Level_01", everything a player's frame runs:
// the network controller's dispatch applying a snapshot of five players (the local one placed,
// four soldiers posed, the score table rebuilt, the clock), another player's shot and a bot's shot
// every tenth frame (so a dozen tracers and impacts are alive at any time, each removed after its
// second or two), the display's per-frame work, the touch aiming under a dragging finger with the
// sway and the kick of a recent shot, the name probe, the damage arrow, the range meter and the
// wind indicator. Target: at most 0.3 ms a frame.
//
// The client is offline (the master host does not resolve): no datagram is sent or received, the
// records are written as the network thread would write them. The same frame again with the
// battle being recorded (a recording started at a match found, written to a scratch directory):
// the recorder's share of a frame, target under 1 % of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WireCatalogue.h"
#include "app/recording/BattleRecorder.h"
#include "app/recording/RecordingsFolder.h"
#include "network/NetworkTap.h"
#include "support/TempDir.h"
#include "battle/EffectsControl.h"
#include "battle/GameControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "bundle/BundleInfo.h"
#include "menu/content/ContentFiles.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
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
constexpr int kFinger = 3;

struct BattleFrame {
    BattleFrame() {
        Logging::SetConsole(false);
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.SetResolution(1280, 720, false);
        RegisterGameScenes(engine);
        EventSystem::Of(engine);
        if (!AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath).bundle) return;
        network = test::NetworkFromTheMenu(1);  // the first mid-range gun
        network->numberReqGameMode = 1;         // bronze, mid range
        Client& client = *NetworkControl::client;
        for (int slot = 0; slot < kPlayers; ++slot) {
            client.userName[slot] = "Player" + std::to_string(slot);
            client.camo[slot] = slot;
            client.guns[slot] = slot;
            client.levelFlare[slot] = 50;
            client.levelFireAudio[slot] = 100;
        }
        client.numberInRoom = kOwnSlot;
        client.windAngle = 75;
        client.status = 3;  // on the game server
        SceneManager::LoadScene("Level_01");
        engine.Step(kFrame);
        if (SceneManager::activeSceneName() != "Level_01") return;
        GameObject* camera = GameObject::Find("Main Camera");
        game = camera->GetComponent<GameControl>();
        touch = camera->GetComponent<TouchControl>();
        effects = camera->GetComponent<EffectsControl>();
        if (!game || !touch || !effects) return;
        // A few seconds of battle first: the armour offer over, the player placed, shots flying.
        for (int frame = 0; frame < 600; ++frame) Frame();
        ready = game->inGameStatus == 1 && effects->relayedShots > 0 &&
                camera->GetComponent<TouchControl>()->WeaponSettings->sensitivity > 0;
    }

    void Snapshot() {
        std::array<test::SnapshotBlock, kPlayers> blocks;
        for (int slot = 0; slot < kPlayers; ++slot)
            blocks[static_cast<std::size_t>(slot)] = {
                .numberInRoom = slot,
                .positionInLevel = slot,
                .score = (frames / 30 + slot * 7) % 100,
                .angleHorizontal = 9000 + (frames * 10 + slot * 1000) % 9000,
                .flBinocular = slot % 2,
                .numberInRoomForRevenge = 2,
            };
        // Through the game-data handler, as the network thread hands a snapshot over.
        WakeFrameBuffer frame{};
        test::WriteSnapshot(frame, blocks, {.time = frames / 60 % 150});
        network->OnReceiveGameDataHandler(frame);
    }

    void Shots() {
        const int shooter = 1 + frames / 10 % (kPlayers - 1);
        {
            std::lock_guard lock(network->thisLock);
            network->inputDataStartAnimation = test::FireRelayFrame({
                .firePosition = shooter,
                .targetPosition = kOwnSlot,  // at us: the arrow turns
                .hit = frames / 10 % 2,
                // An impact a little in front of the local player, so blood or dirt is placed.
                .impactPoint = {150, 120, 2000},
            });
            network->flReceiveNewStartAnimation.store(true, std::memory_order_release);
            namespace bot = wire::bot_fire;
            wire::Writer botShot(network->inputFireBot);
            botShot.U(bot::firePosition, static_cast<std::uint32_t>(1 + shooter % (kPlayers - 1)));
            botShot.U(bot::targetPosition, static_cast<std::uint32_t>(shooter));
            botShot.U(bot::hit, 1);
            network->flReceiveFireBot.store(true, std::memory_order_release);
        }
        touch->FireTouch();  // and our own kick and zoom pulse, as after a shot of ours
    }

    void Frame() {
        Snapshot();
        if (frames % 10 == 0) Shots();
        // A finger resting on the aiming area and moving a little, as a player aims.
        const float x = 200.0f + static_cast<float>(frames % 40);
        Input::Push({kFinger, frames == 0 ? TouchPhase::Began : TouchPhase::Moved, {x, 300}});
        engine.Step(kFrame);
        ++frames;
    }

    int TracersAlive() const {
        int alive = 0;
        for (const auto& object : engine.objects())
            alive += object->name == "Tracer" && object->activeInHierarchy();
        return alive;
    }

    Engine engine;
    NetworkControl* network = nullptr;
    GameControl* game = nullptr;
    TouchControl* touch = nullptr;
    EffectsControl* effects = nullptr;
    int frames = 0;
    bool ready = false;
};

// One battle for both benchmarks: an engine is current while it is the newest.
BattleFrame& TheBattle() {
    static BattleFrame battle;
    return battle;
}

void BM_BattleFrameFivePlayers(benchmark::State& state) {
    static BattleFrame& battle = TheBattle();
    if (!battle.ready) {
        state.SkipWithError("no battle scene \"Level_01\" with the built content bundle");
        return;
    }
    const int shotsBefore = battle.effects->relayedShots + battle.effects->botShots;
    for (auto _ : state) battle.Frame();
    // The battle must have run throughout: placed, shots drawn, the snapshots taken.
    if (battle.game->inGameStatus != 1 || battle.effects->ignoredShots != 0 ||
        battle.network->flReceiveNewDataSnapshot.load())
        std::abort();
    state.counters["shots_drawn"] =
        battle.effects->relayedShots + battle.effects->botShots - shotsBefore;
    state.counters["tracers_alive"] = static_cast<double>(battle.TracersAlive());
}
BENCHMARK(BM_BattleFrameFivePlayers)->Unit(benchmark::kMicrosecond);

void BM_BattleFrameFivePlayersRecorded(benchmark::State& state) {
    static BattleFrame& battle = TheBattle();
    if (!battle.ready) {
        state.SkipWithError("no battle scene \"Level_01\" with the built content bundle");
        return;
    }
    test::TempDir dir;
    {
        recording::BattleRecorder recorder(battle.engine, {dir.path(), true, 56});
        // The match found as the dispatch hands it over: the recording starts.
        WakeFrameBuffer matchFound{};
        matchFound[0] = wake_code::kMatchFound;
        battle.engine.Service<NetworkTap>().taken(matchFound);
        if (!recorder.recording()) {
            state.SkipWithError("the recording did not start");
            return;
        }
        for (auto _ : state) battle.Frame();
    }
    std::uintmax_t bytes = 0;
    for (const auto& file : recording::ListRecordings(recording::RecordingsDir(dir.path())))
        bytes += std::filesystem::file_size(file);
    state.counters["bytes_a_frame"] = static_cast<double>(bytes) / static_cast<double>(state.iterations());
    state.counters["bytes_a_minute"] = static_cast<double>(bytes) * 3600.0 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BattleFrameFivePlayersRecorded)->Unit(benchmark::kMicrosecond);

// The recorder's own work in a frame, measured apart from the battle's noise: an empty engine's
// frame with a snapshot taken in it every `range(1)`-th frame (6: the game server's 10 a second
// at 60 frames a second), recorded (range(0) 1) or not (0).
void BM_RecorderAlone(benchmark::State& state) {
    test::TempDir dir;
    Engine engine;
    // The input folds a game always has, with a recorder or without.
    TouchInput::Of(engine);
    KeyInput::Of(engine);
    std::optional<recording::BattleRecorder> recorder;
    if (state.range(0)) recorder.emplace(engine, recording::BattleRecorderOptions{dir.path(), true, 56});
    NetworkTap& tap = engine.Service<NetworkTap>();
    WakeFrameBuffer matchFound{};
    matchFound[0] = wake_code::kMatchFound;
    if (tap.taken) tap.taken(matchFound);
    WakeFrameBuffer snapshot{};
    std::array<test::SnapshotBlock, kPlayers> blocks{};
    test::WriteSnapshot(snapshot, blocks, {.time = 100});
    const int every = static_cast<int>(state.range(1));
    int frame = 0;
    for (auto _ : state) {
        engine.Step(kFrame);
        if (tap.taken && ++frame % every == 0) tap.taken(snapshot);
    }
}
BENCHMARK(BM_RecorderAlone)->Args({0, 6})->Args({1, 6})->Args({1, 1})->Unit(benchmark::kNanosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
