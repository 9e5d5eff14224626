// One shot of the local player in the real scene "Level_00", from its first firing position, as
// the dispatch places the camera there (2.4 above the avatar, looking at (0, 10, 0)), lifted a
// little so that nothing is struck: all 101 ten-unit steps run, the shot ends out of range and
// its miss is reported. Target: the whole shot within 150 µs, under 1 % of a 60 fps frame.
// Beside it, the same 101 segments as bare line tests, to show what the trace adds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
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

namespace longshot {
namespace {

// The battle scene with a weapon of typical figures: 1.5 units of drop at 1000, a side wind.
struct ShotScene {
    ShotScene() {
        engine.Service<Config>().masterHost = "127.0.4.250";  // nobody answers
        RegisterGameScenes(engine);
        network = GameObject::Create("Network");
        network->AddComponent<NetworkControl>();
        DontDestroyOnLoad(network);
        SceneManager::LoadScene("Level_00");
        engine.Step(1.0f / 60);
        if (SceneManager::activeSceneName() != "Level_00") return;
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

        Transform& view = camera->transform();
        view.SetPosition(level->soldiers[0]->transform().position() + Vector3::up * 2.4f);
        view.SetRotation(Quaternion::identity);
        view.LookAt(Vector3{0, 10, 0});
        view.SetRotation(Quaternion::Euler(view.eulerAngles() - Vector3{3, 0, 0}));
        Logging::SetConsole(false);
        ready = true;
    }

    // The segments the trace tests, worked out as the trigger does.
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

ShotScene& Scene() {
    static ShotScene scene;
    return scene;
}

// One press of the fire button: the roll, the trace, the miss report and the display.
void BM_FireOneShot(benchmark::State& state) {
    ShotScene& scene = Scene();
    if (!scene.ready) {
        state.SkipWithError("no battle scene \"Level_00\" with its display registered");
        return;
    }
    GUIControl& gui = *scene.gui;
    for (auto _ : state) {
        gui.timeLastFire = 127;  // ready again, as after the pause
        scene.game->bulletLastNumber = 1000000;
        gui.Fire();
        if (!gui.flMissScoreText) std::abort();  // the whole trace must have run
        gui.flMissScoreText = false;
    }
    // The reports pile up in the reliable table unacknowledged; they are not part of the shot.
    std::lock_guard lock(NetworkControl::client->sendRUDPLock);
    NetworkControl::client->dictRUDP.clear();
}
BENCHMARK(BM_FireOneShot)->Unit(benchmark::kMicrosecond);

// The same 101 segments as bare line tests.
void BM_BareLineTests(benchmark::State& state) {
    ShotScene& scene = Scene();
    if (!scene.ready) {
        state.SkipWithError("no battle scene \"Level_00\" with its display registered");
        return;
    }
    const auto segments = scene.Segments();
    for (auto _ : state) {
        int hits = 0;
        for (const auto& [from, to] : segments)
            if (Physics::Linecast(from, to)) ++hits;
        if (hits != 0) std::abort();
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_BareLineTests)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
