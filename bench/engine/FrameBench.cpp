// One frame over 1,000 objects with three components each: the cost per component update
// (target: at most 50 ns). Each component does a little work in Update and LateUpdate so the
// calls cannot be optimised away.
#include "platform/engine/Engine.h"

#include <benchmark/benchmark.h>

namespace longshot {
namespace {

class Spinner : public Component {
public:
    float angle = 0;

protected:
    void Update() override { angle += Time::deltaTime() * 90.0f; }
};

class Counter : public Component {
public:
    int frames = 0;

protected:
    void Update() override { ++frames; }
    void LateUpdate() override { benchmark::DoNotOptimize(frames); }
};

class Idle : public Component {};

void BM_FrameOf1000ObjectsWith3Components(benchmark::State& state) {
    Engine engine;
    constexpr int kObjects = 1000;
    for (int i = 0; i < kObjects; ++i) {
        GameObject* object = GameObject::Create("object" + std::to_string(i));
        object->AddComponent<Spinner>();
        object->AddComponent<Counter>();
        object->AddComponent<Idle>();
    }
    engine.Step(1 / 60.0f);  // the Start calls
    for (auto _ : state) engine.Step(1 / 60.0f);
    state.counters["ns_per_component"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * kObjects * 3,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOf1000ObjectsWith3Components)->Unit(benchmark::kMicrosecond);

// The same with a routine per object waiting for the next frame.
Routine EveryFrame(int& ticks) {
    for (;;) {
        co_await NextFrame{};
        ++ticks;
    }
}

class RoutineHost : public Component {
public:
    int ticks = 0;

protected:
    void Start() override { StartCoroutine(EveryFrame(ticks)); }
};

void BM_FrameOf1000Routines(benchmark::State& state) {
    Engine engine;
    for (int i = 0; i < 1000; ++i) GameObject::Create("host")->AddComponent<RoutineHost>();
    engine.Step(1 / 60.0f);
    for (auto _ : state) engine.Step(1 / 60.0f);
}
BENCHMARK(BM_FrameOf1000Routines)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace longshot

BENCHMARK_MAIN();
