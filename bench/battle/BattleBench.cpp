// The battle's per-frame cost on the real level scene: the snapshot procedure alone (five players
// in play: ours and four others, posed on every snapshot), and a whole headless frame of the
// battle scene with every component running (target: at most 0.3 ms).
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <string>

#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "bundle/BundleInfo.h"
#include "menu/content/ContentFiles.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "scenes/GameScenes.h"
#include "support/WireFixtures.h"

namespace longshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A battle as the game enters it: the menu (with "Network" on an offline client), the bundle
// open, a close-range match of five, then the level scene with its first frames run.
class Battle {
public:
    Battle() {
        Logging::SetConsole(false);
        engine_.Service<Config>().masterHost = "no-such-host.invalid";
        engine_.SetVersion("1.0.9");
        engine_.SetResolution(1280, 720, false);
        RegisterGameScenes(engine_);
        engine_.LoadScene("Menu");
        engine_.Step(kFrame);
        network = NetworkControl::_instance.get();
        AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath);
        network->inputDataBalances.store(
            std::make_shared<const BalancesRecord>(test::Balances().EquippedGun(0, 1).Record()));
        Client& c = *NetworkControl::client;
        for (int k = 0; k < 5; ++k) {
            c.userName[k] = "player" + std::to_string(k);
            c.camo[k] = k;
            c.guns[k] = k;
            c.levelFlare[k] = 20 * k;
            c.levelFireAudio[k] = 100;
        }
        c.numberInRoom = 0;
        c.status = 3;
        engine_.LoadScene("Level_00");
        engine_.Step(kFrame);
        for (int i = 0; i < 10; ++i) Snapshot(i), engine_.Step(kFrame);  // placed, all shown
    }
    ~Battle() {
        AssetBundle::UnloadAllAssetBundles(true);
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
        Logging::SetConsole(true);
    }

    // Hands the game-data handler a snapshot of five players in play at positions 0..4, their
    // aim moving with `tick`.
    void Snapshot(int tick) {
        std::array<test::SnapshotBlock, 5> blocks;
        for (int k = 0; k < 5; ++k)
            blocks[static_cast<std::size_t>(k)] = {
                .numberInRoom = k,
                .positionInLevel = k,
                .angleHorizontal = (9000 + 37 * tick + 500 * k) % 36000,
                .angleVertical = tick % 200,
                .flBinocular = tick % 2,
            };
        network->OnReceiveGameDataHandler(test::SnapshotFrame(blocks, {.time = tick % 150}));
    }

    // Why the battle is not as the benchmark needs it; empty when it is.
    std::string Broken() const {
        if (engine_.activeSceneName() != "Level_00") return "the level scene did not load";
        GameObject* camera = GameObject::Find("Main Camera");
        const auto* game = camera ? camera->GetComponent<GameControl>() : nullptr;
        const auto* level = camera ? camera->GetComponent<LevelControl>() : nullptr;
        if (!game || game->inGameStatus != 1) return "the local player was not placed";
        for (int p = 1; p < 5; ++p)
            if (!level->GetVisibleSoldier(p)) return "a soldier in play is not shown";
        return {};
    }

    Engine& engine() { return engine_; }
    NetworkControl* network = nullptr;

private:
    Engine engine_;
};

void BM_SnapshotProcedureFivePlayers(benchmark::State& state) {
    Battle battle;
    if (const std::string broken = battle.Broken(); !broken.empty())
        return state.SkipWithError(broken.c_str());
    int tick = 0;
    for (auto _ : state) {
        battle.Snapshot(++tick);
        battle.network->ApplyPendingSnapshot();
    }
    if (battle.network->flReceiveNewDataSnapshot) state.SkipWithError("the snapshot stayed pending");
}
BENCHMARK(BM_SnapshotProcedureFivePlayers)->Unit(benchmark::kMicrosecond);

void BM_HeadlessBattleFrame(benchmark::State& state) {
    Battle battle;
    if (const std::string broken = battle.Broken(); !broken.empty())
        return state.SkipWithError(broken.c_str());
    int frame = 0;
    for (auto _ : state) {
        if (++frame % 6 == 0) battle.Snapshot(frame / 6);
        battle.engine().Step(kFrame);
    }
}
BENCHMARK(BM_HeadlessBattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
