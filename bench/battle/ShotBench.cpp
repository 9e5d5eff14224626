// One shot of the local player in a real battle scene, from its first firing position (the
// camera 2.4 above the avatar, as the dispatch places it), every avatar shown, the weapon with
// 1.5 units of drop at 1000 and a side wind. Two aims:
// - Across: just over the head of the avatar across the level; the line passes close over it,
//   then strikes the rising ground behind it (the dirt effect placed, the miss reported with its
//   point) or, where the level is open, flies on out of range. The common miss.
// - Sky: 3 degrees over the level's centre; nothing is struck, all 101 ten-unit steps run and
//   the shot ends out of range. The most steps a shot can take.
// Target: the whole shot within 150 µs, under 1 % of a 60 fps frame. Beside each, the same
// segments (up to the one that strikes) as bare line tests, to show what the trace adds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/ShotRules.h"
#include "battle/WeaponSettings.h"
#include "network/NetworkControl.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/log/Logging.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "scenes/GameScenes.h"
#include "support/TestAddress.h"

namespace longshot {
namespace {

// The battle scene with a weapon of typical figures: 1.5 units of drop at 1000, a side wind.
struct ShotScene {
    enum Aim { kAcross, kSky };

    ShotScene(const char* levelName, Aim aim) {
        engine.Service<Config>().masterHost = test::TestAddress("127.0.4.250");  // nobody answers
        RegisterGameScenes(engine);
        network = GameObject::Create("Network");
        network->AddComponent<NetworkControl>();
        DontDestroyOnLoad(network);
        SceneManager::LoadScene(levelName);
        engine.Step(1.0f / 60);
        if (SceneManager::activeSceneName() != levelName) return;
        GameObject* camera = GameObject::Find("Main Camera");
        gui = camera->GetComponent<GUIControl>();
        game = camera->GetComponent<GameControl>();
        weapon = GameObject::Find("GameSettings")->GetComponent<WeaponSettings>();
        LevelControl* level = camera->GetComponent<LevelControl>();
        if (!gui || !game || !weapon || !level || level->soldiers.empty()) return;
        weapon->maxDistance = 1000;
        weapon->maxOffsetInTop = 1.5f;
        weapon->bulletParametr = 1;
        weapon->windKoff = 4;
        weapon->bulletNumber = 1000000;
        NetworkControl::client->windAngle = 60;

        for (int i = 0; i < static_cast<int>(level->soldiers.size()); ++i)
            level->SetVisibleSoldier(i, true);
        Transform& view = camera->transform();
        view.SetPosition(level->soldiers[0]->transform().position() + Vector3::up * 2.4f);
        view.SetRotation(Quaternion::identity);
        if (aim == kAcross) {
            const auto& across = level->soldiers[level->soldiers.size() / 2];
            view.LookAt(across->transform().position() + Vector3::up * 2.2f);
        } else {
            view.LookAt(Vector3{0, 10, 0});
            view.SetRotation(Quaternion::Euler(view.eulerAngles() - Vector3{3, 0, 0}));
        }
        Logging::SetConsole(false);
        ready = true;
    }

    // The segments the trace tests, worked out as the trigger does, up to the one that strikes.
    std::vector<std::pair<Vector3, Vector3>> Segments() const {
        const Transform& view = Camera::main()->transform();
        const Vector3 angles = view.eulerAngles();
        const Quaternion sight =
            Quaternion::Euler(angles.x, angles.y, angles.z);  // dials at rest
        const float wind = std::sin((60.0f - angles.y) * 3.1415927f / 180.0f);
        std::vector<std::pair<Vector3, Vector3>> segments;
        Vector3 aim = view.position(), from = aim;
        for (float f = 10; f <= 1010; f += 10) {
            aim = aim + sight * Vector3::forward * 10.0f;
            const float drop = weapon->GetOffsetPerDistance(f);
            const Vector3 to = aim + Vector3(0, drop, 0) +
                               sight * Vector3::right * ShotRules::Drift(wind, drop, weapon->windKoff);
            segments.emplace_back(from, to);
            if (f > 10 && Physics::Linecast(from, to)) break;
            from = to;
        }
        return segments;
    }

    Engine engine;
    GameObject* network = nullptr;
    GUIControl* gui = nullptr;
    GameControl* game = nullptr;
    WeaponSettings* weapon = nullptr;
    bool ready = false;
};

// One scene at a time (the newest engine is the current one, whose colliders the line tests
// see): a benchmark of another level replaces it. The benchmarks run level by level.
ShotScene& Scene(const char* levelName, ShotScene::Aim aim) {
    static std::unique_ptr<ShotScene> scene;
    static std::string made;
    const std::string key = std::string(levelName) + (aim == ShotScene::kSky ? " sky" : " ground");
    if (!scene || made != key) {
        scene.reset();
        scene = std::make_unique<ShotScene>(levelName, aim);
        made = key;
    }
    return *scene;
}

// One press of the fire button: the roll, the trace, the miss report and the display.
void BM_FireOneShot(benchmark::State& state, const char* levelName, ShotScene::Aim aim) {
    ShotScene& scene = Scene(levelName, aim);
    if (!scene.ready) {
        state.SkipWithError("no such battle scene with its display registered");
        return;
    }
    GUIControl& gui = *scene.gui;
    const std::size_t steps = scene.Segments().size();
    const Vector3 eye = Camera::main()->transform().position();
    std::int64_t shots = 0;
    for (auto _ : state) {
        gui.timeLastFire = 127;  // ready again, as after the pause
        scene.game->bulletLastNumber = 1000000;
        gui.Fire();
        // The trace took the steps the segments say.
        const float walked = (gui.TrajectoryTarget->transform().position() - eye).magnitude();
        if (std::fabs(walked - 10.0f * static_cast<float>(steps)) > 0.5f) std::abort();
        if (++shots % 256 == 0) {
            // The dirt effects are removed a second later: let that happen off the clock.
            state.PauseTiming();
            scene.engine.Step(1.1f);
            state.ResumeTiming();
        }
    }
    state.counters["steps"] = static_cast<double>(steps);
    // The reports pile up in the reliable table unacknowledged; they are not part of the shot.
    std::lock_guard lock(NetworkControl::client->sendRUDPLock);
    NetworkControl::client->dictRUDP.clear();
}


// The same 101 segments as bare line tests.
void BM_BareLineTests(benchmark::State& state, const char* levelName, ShotScene::Aim aim) {
    ShotScene& scene = Scene(levelName, aim);
    if (!scene.ready) {
        state.SkipWithError("no such battle scene with its display registered");
        return;
    }
    const auto segments = scene.Segments();
    for (auto _ : state) {
        int hits = 0;
        for (const auto& [from, to] : segments)
            if (Physics::Linecast(from, to)) ++hits;
        benchmark::DoNotOptimize(hits);
    }
    state.counters["steps"] = static_cast<double>(segments.size());
}
#define LONGSHOT_SHOT_BENCH(level, aim)                                                      \
    BENCHMARK_CAPTURE(BM_FireOneShot, level##_##aim, #level, ShotScene::k##aim)            \
        ->Unit(benchmark::kMicrosecond);                                                 \
    BENCHMARK_CAPTURE(BM_BareLineTests, level##_##aim, #level, ShotScene::k##aim)          \
        ->Unit(benchmark::kMicrosecond)
LONGSHOT_SHOT_BENCH(Level_00, Across);
LONGSHOT_SHOT_BENCH(Level_00, Sky);
LONGSHOT_SHOT_BENCH(Level_02, Across);
LONGSHOT_SHOT_BENCH(Level_02, Sky);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
