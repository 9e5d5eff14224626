// Loading "Level_00" .. "Level_02" as the match-found switch does: the old scene destroyed, the
// new one built (ground mesh, its ray-cast tree, the avatars copied from their template, the
// display) and its first frame run, in which every component starts. The scene is started on
// its own (no "Network"), so the weapon keeps its defaults and the look stays plain. The ground's
// mesh and tree are built at the first load of a level and shared by every later one: the figure
// is the switch into a level played before (target: at most 3 ms). BM_LoadLevelFirst is the
// first load of a level, which builds its ground: each round its layout differs by a hair.
#include <benchmark/benchmark.h>

#include "menu/content/LevelLayout.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "scenes/GameScenes.h"
#include "scenes/LevelScene.h"

namespace longshot {
namespace {

void BM_LoadLevel(benchmark::State& state) {
    Logging::SetConsole(false);
    Engine engine;
    engine.Service<Config>().masterHost = "no-such-host.invalid";
    engine.SetResolution(1280, 720, false);
    RegisterGameScenes(engine);
    const std::string scene = LevelSceneName(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        engine.LoadScene(scene);
        engine.Step(1.0f / 60.0f);
    }
    state.SetLabel(scene);
}
BENCHMARK(BM_LoadLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

void BM_LoadLevelFirst(benchmark::State& state) {
    Logging::SetConsole(false);
    Engine engine;
    engine.Service<Config>().masterHost = "no-such-host.invalid";
    engine.SetResolution(1280, 720, false);
    RegisterGameScenes(engine);
    const int range = static_cast<int>(state.range(0));
    auto read = ReadLevelLayoutFile(DefaultLevelsDirectory() / LevelLayoutFileName(range));
    if (!read) return state.SkipWithError(read.error().c_str());
    LevelLayout layout = read.value();
    for (auto _ : state) {
        layout.eyeHeight += 1e-3f;  // a layout not seen before: its ground is built
        engine.RegisterScene(layout.level, [layout](Engine& e) { BuildLevelScene(e, layout); });
        engine.LoadScene(layout.level);
        engine.Step(1.0f / 60.0f);
    }
    state.SetLabel(layout.level);
}
BENCHMARK(BM_LoadLevelFirst)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
