// The commands a battle needs: waiting for a scene, dragging over the aiming area (which no
// widget owns) and checking the camera's angles, on two small scenes of this test's own.
#include "DriverFixture.h"
#include "platform/render/Camera.h"

#include <gmock/gmock.h>

namespace longshot::automation::test {
namespace {

using ::testing::HasSubstr;

// Loads the scene of its name half a second into its own scene, as a match found would.
class LoadLater : public Component {
public:
    std::string scene;

protected:
    void Update() override {
        if (Time::time() >= 0.5f && !scene.empty()) {
            SceneManager::LoadScene(scene);
            scene.clear();
        }
    }
};

void BuildLobby(Engine&) {
    GameObject::Create("Lobby")->AddComponent<LoadLater>()->scene = "Range";
}

// A camera pitched down 10 degrees and turned 10 to the left; touches recorded; a button on the
// right, where a battle keeps its controls.
void BuildRange(Engine&) {
    GameObject* camera = GameObject::Create("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    camera->transform().SetRotation(Quaternion::Euler(10, -10, 0));
    GameObject::Create("Touches")->AddComponent<TouchRecorder>();
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    Widget("ButtonFire", &canvas->transform(), {1100, 200}, {120, 120})->AddComponent<Button>();
}

// The same with a button over the aiming area.
void BuildCluttered(Engine& engine) {
    BuildRange(engine);
    Widget("Stray", &GameObject::Find("Canvas")->transform(), {256, 360}, {100, 100})
        ->AddComponent<Button>();
}

class BattleCommandsTest : public DriverTest {
protected:
    void Enter(const char* scene) {
        engine().RegisterScene("Lobby", BuildLobby);
        engine().RegisterScene("Range", BuildRange);
        engine().RegisterScene("Cluttered", BuildCluttered);
        engine().LoadScene(scene);
    }
};

TEST_F(BattleCommandsTest, WaitsForTheSceneChecksTheAnglesAndDragsTheAimingArea) {
    Enter("Lobby");
    ScriptRun run = Run(R"(wait-until-scene Range 5
expect-angle 10 350 0
expect-angle 10.004 -10 * 0.01
expect-angle * 349.5 360 0.6
drag-aim 300 -90 3
quit
)");
    ASSERT_EQ(run.status, kPassed) << run.err;

    // The finger went down in the middle of the left 40 % and moved in three equal steps.
    auto* recorder = Find<TouchRecorder>("Touches");
    ASSERT_NE(recorder, nullptr);
    std::vector<Touch> aim;
    for (const auto& seen : recorder->seen)
        if (seen.touch.fingerId == kDragPointerId) aim.push_back(seen.touch);
    ASSERT_EQ(aim.size(), 5u);
    EXPECT_EQ(aim.front().phase, TouchPhase::Began);
    EXPECT_EQ(aim.front().position, Vector2(256, 360));
    EXPECT_EQ(aim[1].position, Vector2(356, 330));
    EXPECT_EQ(aim.back().phase, TouchPhase::Ended);
    EXPECT_EQ(aim.back().position, Vector2(556, 270));
}

TEST_F(BattleCommandsTest, EachKindOfFailure) {
    struct Case {
        const char* scene;
        const char* script;
        const char* found;
    };
    const Case cases[] = {
        {"Lobby", "wait-until-scene Level_00 0.2",
         "expected: the scene Level_00 to be loaded within 0.2 s\n  found: the scene is Lobby"},
        {"Range", "expect-angle 0 350 0",
         "expected: the main camera's angles to be (0, 350, 0) within 0.01 degrees\n"
         "  found: they are (10.000, 350.000, 0.000)"},
        {"Range", "expect-angle * 351 * 0.5", "found: they are ("},
        {"Lobby", "expect-angle 0 0 0", "found: there is no main camera"},
        {"Cluttered", "drag-aim 10 0", "found: Stray lies over it at (256, 360)"},
    };
    for (const Case& c : cases) {
        NewScene();
        Enter(c.scene);
        ScriptRun run = Run(c.script, 600);
        EXPECT_EQ(run.status, kStepFailed) << c.script;
        EXPECT_THAT(run.err, HasSubstr(c.found)) << c.script << "\n" << run.err;
    }
}

}  // namespace
}  // namespace longshot::automation::test
