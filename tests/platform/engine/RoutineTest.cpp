// Timed routines: when they run, when they resume, and when they stop.
#include "Recorder.h"

#include <gtest/gtest.h>

namespace longshot::test {
namespace {

// A bare component for routines to belong to; the routines are free coroutines that write to a
// journal.
class Host : public Component {};

struct Fixture {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject* object = GameObject::Create("host");
    Host* host = object->AddComponent<Host>();
};

Routine WaitSeconds(Journal& journal, float seconds) {
    co_await WaitForSeconds{seconds};
    journal.push_back("frame " + std::to_string(Time::frameCount()));
}

TEST(Routine, WaitForSecondsComparesGameTimeInSinglePrecision) {
    struct Case {
        float delta;
        float seconds;
        int frames;  // frames after the one it started in
    };
    // 0.1f + 0.1f + 0.1f reaches 0.3f in single precision (a double sum would fall short and
    // take a fourth frame); 5 x 0.02f falls just short of 0.1f and takes a sixth.
    const Case cases[] = {
        {0.1f, 0.3f, 3}, {0.1f, 0.7f, 7}, {0.02f, 0.1f, 6}, {1 / 60.0f, 0.5f, 30}, {0.1f, 0.0f, 1}};
    for (const Case& c : cases) {
        Fixture f;
        f.engine.Step(c.delta);
        f.host->StartCoroutine(WaitSeconds(f.journal, c.seconds));
        for (int i = 0; i < c.frames + 3; ++i) f.engine.Step(c.delta);
        ASSERT_EQ(f.journal.size(), 1u) << c.delta << " " << c.seconds;
        EXPECT_EQ(f.journal[0], "frame " + std::to_string(1 + c.frames))
            << c.delta << " " << c.seconds;
    }
}

Routine Steps(Journal& journal) {
    journal.push_back("before the first wait");
    co_await NextFrame{};
    journal.push_back("next frame " + std::to_string(Time::frameCount()));
    co_await WaitForEndOfFrame{};
    journal.push_back("end of frame " + std::to_string(Time::frameCount()));
}

TEST(Routine, RunsAtOnceToItsFirstWaitAndResumesAtMostOnceAFrame) {
    Fixture f;
    f.engine.Step(0.1f);
    f.host->StartCoroutine(Steps(f.journal));
    EXPECT_EQ(f.journal, Journal{"before the first wait"});
    f.engine.Step(0.1f);
    f.engine.Step(0.1f);
    // Resumed in frame 2 for the next frame, so its end-of-frame wait goes on to frame 3.
    Journal expected = {"before the first wait", "next frame 2", "end of frame 3"};
    EXPECT_EQ(f.journal, expected);
}

// Started from Update, waits for the end of that very frame, then fades once a frame.
class Fader : public Component {
public:
    Journal* journal = nullptr;

protected:
    void Update() override {
        if (!started_) StartCoroutine(Fade());
        started_ = true;
        journal->push_back("update " + std::to_string(Time::frameCount()));
    }

private:
    Routine Fade() {
        for (int i = 0; i < 2; ++i) {
            co_await WaitForEndOfFrame{};
            journal->push_back("fade " + std::to_string(Time::frameCount()));
        }
    }
    bool started_ = false;
};

TEST(Routine, EndOfFrameWaitStartedInUpdateResumesThatFrame) {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    GameObject::Create("fader")->AddComponent<Fader>()->journal = &journal;
    for (int i = 0; i < 3; ++i) engine.Step(0.1f);
    Journal expected = {"update 1", "fade 1", "update 2", "fade 2", "update 3"};
    EXPECT_EQ(journal, expected);
}

Routine Until(Journal& journal, const bool& flag) {
    co_await WaitUntil{[&] { return flag; }};
    journal.push_back("done " + std::to_string(Time::frameCount()));
}

TEST(Routine, WaitUntilChecksOnceAFrameAndDoesNotWaitWhenAlreadyTrue) {
    Fixture f;
    bool flag = false;
    f.host->StartCoroutine(Until(f.journal, flag));
    f.engine.Step(0.1f);
    f.engine.Step(0.1f);
    EXPECT_TRUE(f.journal.empty());
    flag = true;
    f.engine.Step(0.1f);
    EXPECT_EQ(f.journal, Journal{"done 3"});
    f.host->StartCoroutine(Until(f.journal, flag));
    EXPECT_EQ(f.journal.back(), "done 3") << "ran through without waiting";
    EXPECT_EQ(f.journal.size(), 2u);
}

Routine Forever(Journal& journal) {
    for (;;) {
        co_await NextFrame{};
        journal.push_back("tick");
    }
}

TEST(Routine, StopsWithItsComponentItsObjectsDeactivationOrByName) {
    struct Case {
        const char* how;
        std::function<void(Fixture&, RoutineId)> stop;
    };
    const Case cases[] = {
        {"component destroyed", [](Fixture& f, RoutineId) { Destroy(f.host); }},
        {"object destroyed", [](Fixture& f, RoutineId) { Destroy(f.object); }},
        {"object deactivated", [](Fixture& f, RoutineId) { f.object->SetActive(false); }},
        {"parent deactivated",
         [](Fixture& f, RoutineId) {
             GameObject* parent = GameObject::Create("parent");
             f.object->transform().SetParent(&parent->transform());
             parent->SetActive(false);
         }},
        {"StopCoroutine", [](Fixture& f, RoutineId id) { f.host->StopCoroutine(id); }},
        {"StopAllCoroutines", [](Fixture& f, RoutineId) { f.host->StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        Fixture f;
        RoutineId id = f.host->StartCoroutine(Forever(f.journal));
        f.engine.Step(0.1f);
        f.engine.Step(0.1f);
        ASSERT_EQ(f.journal.size(), 2u) << c.how;
        Ref<GameObject> object = f.object;
        c.stop(f, id);
        f.engine.Step(0.1f);
        f.engine.Step(0.1f);
        // Showing the object again does not bring a stopped routine back.
        if (object) object->transform().root().gameObject().SetActive(true);
        if (object) object->SetActive(true);
        f.engine.Step(0.1f);
        EXPECT_EQ(f.journal.size(), 2u) << c.how;
    }
}

TEST(Routine, DisabledComponentKeepsItsRoutinesAndInactiveObjectStartsNone) {
    Fixture f;
    f.host->StartCoroutine(Forever(f.journal));
    f.host->SetEnabled(false);
    f.engine.Step(0.1f);
    EXPECT_EQ(f.journal.size(), 1u);
    f.object->SetActive(false);
    EXPECT_EQ(f.host->StartCoroutine(Forever(f.journal)), 0u);
}

Routine Inner(Journal& journal) {
    journal.push_back("inner starts");
    co_await NextFrame{};
    journal.push_back("inner ends " + std::to_string(Time::frameCount()));
}

Routine Outer(Journal& journal) {
    co_await Inner(journal);
    journal.push_back("outer goes on " + std::to_string(Time::frameCount()));
}

TEST(Routine, AwaitingAnotherRoutineRunsItToItsEnd) {
    Fixture f;
    f.host->StartCoroutine(Outer(f.journal));
    f.engine.Step(0.1f);
    f.engine.Step(0.1f);
    Journal expected = {"inner starts", "inner ends 1", "outer goes on 1"};
    EXPECT_EQ(f.journal, expected);
}

Routine WaitOn(Journal& journal, const Engine& engine, float seconds) {
    co_await WaitForSeconds{seconds};
    journal.push_back("seconds " + std::to_string(engine.frameCount()));
    co_await NextFrame{};
    journal.push_back("next " + std::to_string(engine.frameCount()));
}

// A second engine (the current one) with its own clock and frame count leaves the waits of the
// first engine's routines to the first engine's.
TEST(Routine, WaitsKeepTheClockOfTheirOwnersEngine) {
    Fixture f;
    for (int i = 0; i < 4; ++i) f.engine.Step(0.25f);  // 1 s, frame 4
    Engine other;
    for (int i = 0; i < 2; ++i) other.Step(0.25f);  // behind in time: 0.5 s
    f.host->StartCoroutine(WaitOn(f.journal, f.engine, 0.5f));
    for (int i = 0; i < 8; ++i) other.Step(0.25f);  // ahead in frames: frame 10
    for (int i = 0; i < 3; ++i) f.engine.Step(0.25f);
    Journal expected = {"seconds 6", "next 7"};
    EXPECT_EQ(f.journal, expected);
}

}  // namespace
}  // namespace longshot::test
