// A shot's trace and the range meter's ray over a battle-sized scene:
// - ground of ±320 units (the range the wire carries) from a 257 × 257 height grid with gentle
//   hills and mountains in the corners, as a TerrainCollider;
// - 15 soldiers, each a capsule body and a sphere head, at 50 to 500 units along the line of
//   fire, standing 1.2 units beside it so that the segments' boxes overlap theirs and the
//   narrow phase runs, yet nothing is hit: every one of the 101 segments is tested.
// Targets: the whole trace within 150 µs, the unlimited ray within 20 µs.
#include "platform/engine/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>

namespace longshot {
namespace {

constexpr float kHalfLevel = 320;
constexpr int kSamples = 257;
const Vector3 kShooter{-250, 6, -250};
const Vector3 kAim = Vector3{0.6f, 0, 0.8f};
const Vector3 kBeside = Vector3{0.8f, 0, -0.6f} * 1.2f;

// Gentle hills, and mountains rising to 10 units in the far corners (off every line cast
// here but the diagonal one) so that the ground's box spans the height of every ray.
float Hills(float x, float z) {
    float mountain = std::fmax(0.0f, (std::fabs(x) + std::fabs(z) - 560.0f) / 8.0f);
    return 2.0f * std::sin(x / 40.0f) * std::cos(z / 30.0f) + mountain;
}
// The bullet's drop after f units: 1.5 units at 1000.
float Drop(float f) {
    return -1.5e-6f * f * f;
}
Vector3 BulletAt(float f) {
    return kShooter + kAim * f + Vector3::up * Drop(f);
}

struct BattleScene {
    BattleScene() {
        GameObject* ground = GameObject::Create("Terrain");
        ground->transform().SetPosition({-kHalfLevel, 0, -kHalfLevel});
        HeightField field;
        field.samplesX = field.samplesZ = kSamples;
        field.spacingX = field.spacingZ = 2 * kHalfLevel / (kSamples - 1);
        for (int z = 0; z < kSamples; ++z)
            for (int x = 0; x < kSamples; ++x)
                field.heights.push_back(
                    Hills(x * field.spacingX - kHalfLevel, z * field.spacingZ - kHalfLevel));
        ground->AddComponent<TerrainCollider>()->SetHeightField(field);

        for (int i = 0; i < 15; ++i) {
            float distance = 50.0f + i * (450.0f / 14);
            Vector3 head = BulletAt(distance) + kBeside;
            GameObject* soldier = GameObject::Create("Soldier");
            soldier->tag = "Soldier";
            soldier->layer = 9;
            soldier->transform().SetPosition(head - Vector3::up * 1.7f);
            auto* body = soldier->AddComponent<CapsuleCollider>();
            body->SetRadius(0.3f);
            body->SetHeight(1.5f);
            body->SetCenter({0, 0.75f, 0});
            GameObject* headObject = GameObject::Create("Head");
            headObject->transform().SetParent(&soldier->transform());
            headObject->transform().SetLocalPosition({0, 1.7f, 0});
            headObject->AddComponent<SphereCollider>()->SetRadius(0.15f);
        }
        // The first query builds and places every shape; keep it out of the timings.
        Physics::Linecast(kShooter, kShooter + Vector3::up);
    }

    Engine engine;
};

BattleScene& Scene() {
    static BattleScene scene;
    return scene;
}

// 101 segments of 10 units, from 0 to 1010, as the trigger traces a shot.
void BM_ShotTrace(benchmark::State& state) {
    Scene();
    for (auto _ : state) {
        Vector3 start = kShooter;
        int hits = 0;
        for (int step = 1; step <= 101; ++step) {
            Vector3 end = BulletAt(10.0f * step);
            if (Physics::Linecast(start, end)) ++hits;
            start = end;
        }
        if (hits != 0) std::abort();  // the scene must let the whole trace run
        benchmark::DoNotOptimize(hits);
    }
}
BENCHMARK(BM_ShotTrace)->Unit(benchmark::kMicrosecond);

// The range meter: one ray of 10,000 units through the middle of the view.
void BM_RangeRay(benchmark::State& state, Vector3 direction, bool expectHit,
                 float maxDistance = 10000.0f) {
    Scene();
    for (auto _ : state) {
        auto hit = Physics::Raycast(Ray(kShooter, direction), maxDistance);
        if (hit.has_value() != expectHit) std::abort();
        benchmark::DoNotOptimize(hit);
    }
}
// Level over every soldier's head and out of the level: the whole ground under it is walked.
BENCHMARK_CAPTURE(BM_RangeRay, level_miss, Vector3{0.6f, 0.0f, 0.8f}, false)
    ->Unit(benchmark::kMicrosecond);
// Down onto the ground about 500 units away, past the soldiers.
BENCHMARK_CAPTURE(BM_RangeRay, ground_at_500, Vector3{0.6f, -0.012f, 0.8f}, true)
    ->Unit(benchmark::kMicrosecond);
// The same with no limit at all (Physics::MaxRayLength).
BENCHMARK_CAPTURE(BM_RangeRay, ground_unlimited, Vector3{0.6f, -0.012f, 0.8f}, true,
                  Physics::Infinity)
    ->Unit(benchmark::kMicrosecond);
// Along the level's diagonal, grazing the hills all the way to the far corner's mountain.
BENCHMARK_CAPTURE(BM_RangeRay, grazing_diagonal, Vector3{0.7071f, -0.0075f, 0.7071f}, true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
