// The frame order, the execution order and the lifecycle calls around them.
#include "Recorder.h"

#include <gtest/gtest.h>

namespace longshot::test {
namespace {

class Early : public Recorder {
    using Recorder::Recorder;
};
class Late : public Recorder {
    using Recorder::Recorder;
};

// Destroys "victim" from its Update and keeps two routines going: one a frame, one at the end
// of each frame. Two more come due in the second frame: one on game time, one on a condition
// that the second Update makes true.
class Probe : public Recorder {
public:
    using Recorder::Recorder;

protected:
    void Start() override {
        Recorder::Start();
        StartCoroutine(EachFrame());
        StartCoroutine(EachEndOfFrame());
        StartCoroutine(AfterSeconds());
        StartCoroutine(AfterTwoUpdates());
    }
    void Update() override {
        Recorder::Update();
        ++updates_;
        if (GameObject* victim = GameObject::Find("victim")) Destroy(victim);
    }

private:
    Routine EachFrame() {
        for (;;) {
            co_await NextFrame{};
            Note("routine");
        }
    }
    Routine EachEndOfFrame() {
        for (;;) {
            co_await WaitForEndOfFrame{};
            Note("endOfFrame");
        }
    }
    Routine AfterSeconds() {
        co_await WaitForSeconds{0.05f};  // less than a frame of 0.1 s
        Note("seconds");
    }
    Routine AfterTwoUpdates() {
        co_await WaitUntil{[this] { return updates_ >= 2; }};
        Note("until");
    }
    int updates_ = 0;
};

TEST(Frame, RunsItsStepsInOrderAndComponentsByExecutionOrder) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    engine.SetExecutionOrder<Early>(-5);
    engine.SetExecutionOrder<Late>(10);
    for (FramePoint point :
         {FramePoint::InputPump, FramePoint::InputFold, FramePoint::SceneUnload,
          FramePoint::BeforeUpdate, FramePoint::Render, FramePoint::FrameEnd}) {
        static const char* names[] = {"InputPump",    "InputFold", "SceneUnload",
                                      "BeforeUpdate", "Render",    "FrameEnd"};
        engine.AddHook(point, [&journal, point] {
            journal.push_back(std::string("hook.") + names[int(point)]);
        });
    }
    engine.RegisterScene("Level", [&](Engine&) {
        journal.push_back("scene.build");
        // Created late first: Awake and Start still follow the execution order.
        GameObject::Create("late")->AddComponent<Late>(journal, "late");
        GameObject::Create("early")->AddComponent<Early>(journal, "early");
        GameObject::Create("victim")->AddComponent<Recorder>(journal, "victim");
    });
    GameObject* probe = GameObject::Create("probe");
    probe->AddComponent<Probe>(journal, "probe");
    DontDestroyOnLoad(probe);
    GameObject::Create("old")->AddComponent<Recorder>(journal, "old");
    engine.Step(0.1f);

    journal.clear();
    engine.LoadScene("Level");
    engine.Step(0.1f);

    Journal expected = {
        "hook.InputPump", "hook.InputFold", "hook.SceneUnload", "old.OnDestroy",     "scene.build",
        "early.Awake",      "victim.Awake",     "late.Awake",        "early.Start",
        "victim.Start",     "late.Start",       "hook.BeforeUpdate", "early.Update",
        "probe.Update",     "late.Update",  // the victim is doomed from probe.Update on
        "probe.routine",    "probe.seconds",    "probe.until",  // between Update and LateUpdate
        "early.LateUpdate", "probe.LateUpdate", "late.LateUpdate",   "hook.Render",
        "probe.endOfFrame", "victim.OnDestroy", "hook.FrameEnd",
    };
    EXPECT_EQ(FrameCalls(journal), expected);
}

// A hook may add hooks (enough that its table must move) and remove others and itself while it
// runs: the added ones run from the next frame on, the removed ones never again, wherever they
// are, and the running one goes on whole.
TEST(Frame, HooksAddedOrRemovedByAHookTakeEffectFromTheNextFrame) {
    Engine engine;
    std::vector<std::string> ran;
    const Engine::HookId render =
        engine.AddHook(FramePoint::Render, [&ran] { ran.push_back("render"); });
    Engine::HookId first = 0;
    Engine::HookId second = 0;
    first = engine.AddHook(FramePoint::FrameEnd, [&] {
        ran.push_back("first");
        for (int i = 0; i < 64; ++i)
            engine.AddHook(FramePoint::FrameEnd, [&ran, i] {
                if (i == 0) ran.push_back("added");
            });
        engine.RemoveHook(render);
        engine.RemoveHook(second);
        engine.RemoveHook(first);
        ran.push_back("first.after");
    });
    second = engine.AddHook(FramePoint::FrameEnd, [&ran] { ran.push_back("second"); });
    engine.Step(0.1f);
    engine.Step(0.1f);
    EXPECT_EQ(ran, (std::vector<std::string>{"render", "first", "first.after", "added"}));
}

class Spawner : public Recorder {
public:
    using Recorder::Recorder;
    Journal* journal = nullptr;

protected:
    void Update() override {
        Recorder::Update();
        if (!spawned_) gameObject().AddComponent<Recorder>(*journal, "spawned");
        spawned_ = true;
    }

private:
    bool spawned_ = false;
};

TEST(Frame, ComponentAddedDuringUpdateWakesAtOnceAndStartsNextFrame) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    auto* spawner = GameObject::Create("spawner")->AddComponent<Spawner>(journal, "spawner");
    spawner->journal = &journal;
    engine.Step(0.1f);
    engine.Step(0.1f);
    Journal expected = {"spawner.Awake",     "spawner.Start",      "spawner.Update",
                        "spawned.Awake",     "spawner.LateUpdate", "spawned.Start",
                        "spawner.Update",    "spawned.Update",     "spawner.LateUpdate",
                        "spawned.LateUpdate"};
    EXPECT_EQ(FrameCalls(journal), expected);
}

TEST(Frame, InactiveObjectWakesWhenFirstShownAndTogglesEnable) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* panel = GameObject::Create("panel");
    panel->SetActive(false);
    panel->AddComponent<Recorder>(journal, "panel");
    engine.Step(0.1f);
    EXPECT_TRUE(journal.empty());

    panel->SetActive(true);
    engine.Step(0.1f);
    panel->SetActive(false);
    engine.Step(0.1f);
    panel->SetActive(true);
    Journal expected = {"panel.Awake",      "panel.OnEnable",  "panel.Start",   "panel.Update",
                        "panel.LateUpdate", "panel.OnDisable", "panel.OnEnable"};
    EXPECT_EQ(journal, expected);
}

TEST(Frame, QuitCallsOnApplicationQuitThenCallbacksAndStopsTheFrames) {
    Journal journal;
    {
        Engine engine;
        GameObject::Create("a")->AddComponent<Recorder>(journal, "a");
        engine.AddQuitCallback([&] { journal.push_back("callback"); });
        engine.Step(0.1f);
        journal.clear();
        Application::Quit();
        EXPECT_TRUE(Application::isQuitting());
        engine.Step(0.1f);  // the frame still runs to its end
        engine.Step(0.1f);  // and then no more frames
        EXPECT_EQ(engine.frameCount(), 2);
    }
    Journal expected = {"a.Update", "a.LateUpdate", "a.OnApplicationQuit", "callback",
                        "a.OnDestroy"};
    EXPECT_EQ(FrameCalls(journal), expected);
}

class QuitOnThirdFrame : public Component {
protected:
    void Update() override {
        if (Time::frameCount() == 3) Application::Quit();
    }
};

TEST(Frame, RealtimeLoopRunsUntilTheApplicationQuits) {
    Engine engine;
    GameObject::Create("quitter")->AddComponent<QuitOnThirdFrame>();
    engine.RunRealtime(0);
    EXPECT_EQ(engine.frameCount(), 3);
    EXPECT_GT(engine.deltaTime(), 0.0f);
}

struct Registry {
    int members = 0;
};

// Leaves its engine's registry when it goes, as colliders leave the physics world.
class Member : public Component {
protected:
    void OnEnable() override { ++gameObject().engine().Service<Registry>().members; }
    void OnDisable() override { --gameObject().engine().Service<Registry>().members; }
};

TEST(Frame, ServicesBelongToOneEngineAndOutliveItsObjects) {
    Engine first;
    GameObject::Create("a")->AddComponent<Member>();
    EXPECT_EQ(first.Service<Registry>().members, 1);
    {
        Engine second;
        EXPECT_EQ(second.Service<Registry>().members, 0);
        EXPECT_EQ(Engine::current(), &second);
    }
    EXPECT_EQ(Engine::current(), &first);
}

TEST(Frame, TimeFollowsTheGivenDeltas) {
    Engine engine;
    EXPECT_EQ(Time::frameCount(), 0);
    engine.Step(0.5f);
    engine.Step(0.25f);
    EXPECT_EQ(Time::frameCount(), 2);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.25f);
    EXPECT_FLOAT_EQ(Time::time(), 0.75f);
    EXPECT_GT(Time::smoothDeltaTime(), 0.25f);
    EXPECT_LT(Time::smoothDeltaTime(), 0.5f);
    engine.SetRealtimeClock([] { return 42.0; });
    EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 42.0f);
}

}  // namespace
}  // namespace longshot::test
