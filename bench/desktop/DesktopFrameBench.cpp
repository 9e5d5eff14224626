// A frame of the game in its window (the battle through the binoculars, the wider view, and
// through the scope; the main menu), drawn by Mesa's llvmpipe with two threads
// (LP_NUM_THREADS=2, set here unless given), under SDL's offscreen driver: the engine's step, the
// draw list's extraction and the presentation. Targets in a 1280 x 720 window (the battle drawn at
// 1024 x 576): a battle frame at most 9 ms, a menu frame at most 4 ms. The "Synced" cases also
// read the frame back, which waits for llvmpipe to finish it: their figure bounds the drawing's
// real cost from above. The counter all_threads_cpu_ms is the processor time of all the threads
// a frame, which other programs on the machine disturb far less than the wall clock.
//
// The battle is entered as a player enters it: the content bundle loaded, the main menu started
// at the window's size (so "Network" records it as the start size), the master's balances with
// one gun of the range equipped, a match found, the battle scene loaded by the network's dispatch
// (which switches the battle's resolution), and a snapshot that places us. Before measuring, the
// frame must show what a player sees: ground and soldiers in the draw list and the scope's
// reticle or the binoculars' mask textured over them; else the case fails. The main menu is
// measured as after the master's answer, with its captions and a new player's balances.
//
// `--window=WIDTHxHEIGHT` opens the window at another size (one size a run: SDL allows one video
// init), e.g. `--window=1281x720` for a start that draws the battle 1280 wide. `--capture=DIR`
// writes each case's last frame there as CASE.png, to look at what was measured.
#include "app/DesktopModule.h"
#include "app/WindowSession.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "bundle/BundleInfo.h"
#include "menu/GUIMenuControl.h"
#include "menu/content/ContentFiles.h"
#include "menu/content/LevelLayout.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/render/DrawListExtraction.h"
#include "platform/render/PngFile.h"
#include "platform/ui/Button.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuScene.h"
#include "support/MenuNetwork.h"
#include "support/WireFixtures.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <ctime>

namespace longshot {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kLongRange = 2;            // the widest field: the most ground and soldiers in view
constexpr std::int32_t kMatchFound = 2;  // the client's status when the master has found a match

int windowWidth = 1280, windowHeight = 720;
std::string captureDir;

desktop::Window* TheWindow() {
    static std::unique_ptr<DesktopModule> module = [] {
        Config config;
        config.noVsync = true;
        config.windowWidth = windowWidth;
        config.windowHeight = windowHeight;
        std::string error;
        auto opened = DesktopModule::Open(WindowOptionsFrom(config), &error);
        if (!opened) std::fprintf(stderr, "bench_desktop: %s\n", error.c_str());
        return opened;
    }();
    return module ? &module->window() : nullptr;
}

bool BundleLoaded() {
    static const bool loaded =
        AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath).bundle != nullptr;
    return loaded;
}

struct Game {
    Game() {
        Logging::SetConsole(false);
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        // As the window session starts it: the engine's screen is the drawable.
        int width = windowWidth, height = windowHeight;
        if (desktop::Window* window = TheWindow()) window->DrawableSize(width, height);
        engine.SetResolution(width, height, false);
        RegisterGameScenes(engine);
    }
    ~Game() {
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
        Logging::SetConsole(true);
    }
    Engine engine;
};

GameObject* Find(const char* name) { return GameObject::Find(name); }

// The processor time of every thread, the rasteriser's included: on a busy machine the wall
// clock also counts other programs' turns, this only the frame's own work.
double ProcessCpuMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

void RunFrames(benchmark::State& state, Engine& engine, bool synced, const char* name) {
    desktop::Window& window = *TheWindow();
    desktop::FramePixels frame;
    // The first frames upload the meshes, pictures and texts: not what a frame costs in play.
    for (int i = 0; i < 10; ++i) {
        engine.Step(kFrame);
        window.Present(ExtractDrawList(engine));
    }
    window.ReadFrame(frame);
    const double cpuBefore = ProcessCpuMilliseconds();
    for (auto _ : state) {
        engine.Step(kFrame);
        window.Present(ExtractDrawList(engine));
        if (synced) window.ReadFrame(frame);
    }
    state.counters["all_threads_cpu_ms"] = benchmark::Counter(
        (ProcessCpuMilliseconds() - cpuBefore) / static_cast<double>(state.iterations()));
    if (!captureDir.empty() && window.ReadFrame(frame)) {
        const std::string file = captureDir + "/" + name + ".png";
        if (std::string error = WritePng(file, {frame.width, frame.height, std::move(frame.rgba)});
            !error.empty())
            std::fprintf(stderr, "bench_desktop: %s\n", error.c_str());
    }
}

// The menu's "Network" takes us into a battle of `range`; empty on success, else what failed.
std::string EnterBattle(Engine& engine, int range) {
    engine.LoadScene(kMenuSceneName);
    engine.Step(kFrame);
    NetworkControl* network = NetworkControl::_instance.get();
    if (!network || !NetworkControl::client) return "the menu made no \"Network\"";
    test::EquipFirstGun(*network, range);
    network->numberReqGameMode = range;  // bronze
    Client& client = *NetworkControl::client;
    client.userName = {{0, "me"}};
    client.numberInRoom = 0;
    // The first snapshot on the game server: us alone, placed at the first position.
    const test::SnapshotBlock us{.numberInRoomForRevenge = 0};
    test::WriteSnapshot(network->inputDataSnapshot, std::span(&us, 1));
    client.status.store(kMatchFound);
    const std::string level = LevelSceneName(range);
    for (int i = 0; i < 10 && SceneManager::activeSceneName() != level; ++i) engine.Step(kFrame);
    if (SceneManager::activeSceneName() != level) return "no match switch to \"" + level + "\"";
    network->flReceiveNewDataSnapshot = true;
    for (int i = 0; i < 10; ++i) engine.Step(kFrame);
    GameObject* camera = Find("Main Camera");
    if (!camera || camera->GetComponent<GameControl>()->inGameStatus != 1)
        return "the snapshot did not place us";
    return {};
}

const DrawWidget* Widget(const DrawList& list, const char* name) {
    auto found = std::find_if(list.widgets.begin(), list.widgets.end(),
                              [name](const DrawWidget& w) { return w.name == name; });
    return found == list.widgets.end() ? nullptr : &*found;
}

// Empty when the frame shows what a player sees through the optic, else what it lacks.
std::string WhatTheFrameLacks(Engine& engine, bool scope, int expectedWidth) {
    const DrawList list = ExtractDrawList(engine);
    if (list.screenWidth != expectedWidth)
        return "the battle is drawn " + std::to_string(list.screenWidth) + " wide, not " +
               std::to_string(expectedWidth);
    const long meshes = std::count_if(list.meshes.begin(), list.meshes.end(), [](const DrawMesh& m) {
        return m.mesh && !m.mesh->indices.empty();
    });
    if (meshes < 2) return "no ground and soldiers in the draw list";
    // The binoculars' picture lies on "Binocular" or, cut to the screen's shape, on its mask
    // "BinocularFields".
    const DrawWidget* optic = scope ? Widget(list, "Grid") : Widget(list, "BinocularFields");
    if (!scope && !optic) optic = Widget(list, "Binocular");
    if (!optic) return scope ? "no reticle \"Grid\" drawn" : "no binoculars' mask drawn";
    if (optic->texture == kNoTexture) return optic->name + " is drawn without its picture";
    return {};
}

void Battle(benchmark::State& state, bool synced, bool scope) {
    if (!TheWindow()) return state.SkipWithError("no window");
    if (!BundleLoaded()) return state.SkipWithError("no content bundle: build the content first");
    Game game;
    if (std::string failed = EnterBattle(game.engine, kLongRange); !failed.empty())
        return state.SkipWithError(failed.c_str());
    GUIControl& display = *Find("Main Camera")->GetComponent<GUIControl>();
    display.HelpHide();
    scope ? display.SetBinocularOff() : display.SetBinocularOn();
    // Every firing position taken: the most soldiers a player can see.
    LevelControl& level = *Find("Main Camera")->GetComponent<LevelControl>();
    for (int p = 1; p < static_cast<int>(level.soldiers.size()); ++p) level.SetVisibleSoldier(p, true);
    game.engine.Step(kFrame);
    const int drawnWidth = GameControl::BattleResolution(NetworkControl::startScreenWidth,
                                                         NetworkControl::startScreenHeight)
                               ->width;
    if (std::string lacks = WhatTheFrameLacks(game.engine, scope, drawnWidth); !lacks.empty())
        return state.SkipWithError(lacks.c_str());
    RunFrames(state, game.engine, synced, scope ? "scope" : "binoculars");
    // Still the battle after the frames: nothing closed the optic or left the scene.
    if (std::string lacks = WhatTheFrameLacks(game.engine, scope, drawnWidth); !lacks.empty()) {
        std::fprintf(stderr, "bench_desktop: after the frames: %s\n", lacks.c_str());
        std::abort();
    }
    state.SetLabel(std::to_string(game.engine.screenWidth()) + "x" +
                   std::to_string(game.engine.screenHeight()));
}

void Menu(benchmark::State& state, bool synced) {
    if (!TheWindow()) return state.SkipWithError("no window");
    if (!BundleLoaded()) return state.SkipWithError("no content bundle: build the content first");
    Game game;
    game.engine.LoadScene(kMenuSceneName);
    game.engine.Step(kFrame);
    GUIMenuControl& menu = *Find("Main Camera")->GetComponent<GUIMenuControl>();
    // No sign-in service here: a player goes on past its error screen. No master either: the
    // menu is shown as after its answer, with a new player's balances.
    if (GameObject* goOn = Find("ButtonIgnoreLoadingGooglePlayIdError"))
        goOn->GetComponent<Button>()->Press();
    NetworkControl& network = *NetworkControl::_instance;
    test::EquipFirstGun(network, 0);
    menu.HideLoadingAuthMasterServer();
    menu.ShowMainMenu();
    menu.RefreshUIData(*network.inputDataBalances.load());
    game.engine.Step(kFrame);
    const DrawList list = ExtractDrawList(game.engine);
    const DrawWidget* fight = Widget(list, "TextButtonFight");
    if (!fight || fight->text.empty() || Widget(list, "LoadingGooglePlayIdError") ||
        Widget(list, "LoadingAuthMasterServer"))
        return state.SkipWithError("the main menu is not what a player sees");
    RunFrames(state, game.engine, synced, "menu");
}

void BM_BattleFrame(benchmark::State& state) { Battle(state, false, false); }
void BM_BattleFrameSynced(benchmark::State& state) { Battle(state, true, false); }
void BM_BattleFrameScope(benchmark::State& state) { Battle(state, false, true); }
void BM_BattleFrameScopeSynced(benchmark::State& state) { Battle(state, true, true); }
void BM_MenuFrame(benchmark::State& state) { Menu(state, false); }
void BM_MenuFrameSynced(benchmark::State& state) { Menu(state, true); }
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameScope)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BattleFrameScopeSynced)->Unit(benchmark::kMillisecond)->UseRealTime();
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
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--window=", 9) == 0 &&
            std::sscanf(argv[i] + 9, "%dx%d", &longshot::windowWidth, &longshot::windowHeight) == 2)
            continue;
        if (std::strncmp(argv[i], "--capture=", 10) == 0) {
            longshot::captureDir = argv[i] + 10;
            continue;
        }
        std::fprintf(stderr, "bench_desktop: unknown argument %s\n", argv[i]);
        return 2;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
