// A frame of the game in its window at 1280 x 720 (the battle through the binoculars, the wider
// view, and through the scope), drawn by Mesa's llvmpipe with two threads
// (LP_NUM_THREADS=2, set here unless given), under SDL's offscreen driver: the engine's step, the
// draw list's extraction and the presentation. Targets: a battle frame at most 16.7 ms (60 frames
// a second), a menu frame at most 8 ms. The "Synced" cases also read the frame back, which waits
// for llvmpipe to finish it: their figure bounds the drawing's real cost from above.
#include "app/DesktopModule.h"
#include "app/WindowSession.h"
#include "battle/GUIControl.h"
#include "battle/LevelControl.h"
#include "menu/GUIMenuControl.h"
#include "menu/content/LevelLayout.h"
#include "network/NetworkControl.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/render/DrawListExtraction.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuScene.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

namespace longshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

desktop::Window* TheWindow() {
    static std::unique_ptr<DesktopModule> module = [] {
        Config config;
        config.noVsync = true;
        std::string error;
        auto opened = DesktopModule::Open(WindowOptionsFrom(config), &error);
        if (!opened) std::fprintf(stderr, "bench_desktop: %s\n", error.c_str());
        return opened;
    }();
    return module ? &module->window() : nullptr;
}

struct Game {
    Game() {
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.SetResolution(1280, 720, false);
        RegisterGameScenes(engine);
    }
    ~Game() {
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
    }
    Engine engine;
};

void RunFrames(benchmark::State& state, Engine& engine, bool synced) {
    desktop::Window* window = TheWindow();
    if (!window) {
        state.SkipWithError("no window");
        return;
    }
    desktop::FramePixels frame;
    for (auto _ : state) {
        engine.Step(kFrame);
        window->Present(ExtractDrawList(engine));
        if (synced) window->ReadFrame(frame);
    }
}

void Battle(benchmark::State& state, bool synced, bool scope = false) {
    Game game;
    game.engine.LoadScene(LevelSceneName(2));
    for (int i = 0; i < 3; ++i) game.engine.Step(kFrame);
    auto* camera = GameObject::Find("Main Camera");
    camera->GetComponent<GUIControl>()->HelpHide();
    if (scope)
        camera->GetComponent<GUIControl>()->SetBinocularOff();
    else
        camera->GetComponent<GUIControl>()->SetBinocularOn();  // the wider view draws more
    LevelControl& level = *camera->GetComponent<LevelControl>();
    for (int p = 1; p < static_cast<int>(level.soldiers.size()); ++p) level.SetVisibleSoldier(p, true);
    RunFrames(state, game.engine, synced);
}

void Menu(benchmark::State& state, bool synced) {
    Game game;
    game.engine.LoadScene(kMenuSceneName);
    game.engine.Step(kFrame);
    GameObject::Find("Main Camera")->GetComponent<GUIMenuControl>()->ShowMainMenu();
    RunFrames(state, game.engine, synced);
}

void BM_BattleFrame(benchmark::State& state) { Battle(state, false); }
void BM_BattleFrameSynced(benchmark::State& state) { Battle(state, true); }
void BM_BattleFrameScope(benchmark::State& state) { Battle(state, false, true); }
void BM_MenuFrame(benchmark::State& state) { Menu(state, false); }
void BM_MenuFrameSynced(benchmark::State& state) { Menu(state, true); }
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameScope)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MenuFrameSynced)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace longshot

int main(int argc, char** argv) {
    // Before SDL and Mesa start: the offscreen driver, no sound, two rasteriser threads.
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    ::setenv("LP_NUM_THREADS", "2", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
