// Scene loads: what survives, what is rebuilt, and the surviving singleton's second copy.
#include "Recorder.h"

#include <gtest/gtest.h>

namespace longshot::test {
namespace {

// Like the network controller: the first instance survives every scene change, and the copy
// that each return to the menu brings along removes itself in Awake.
class Singleton : public Recorder {
public:
    using Recorder::Recorder;
    // Static, so it outlives each Menu fixture. Being a Ref, it tests false once its object is
    // destroyed.
    static inline Ref<Singleton> instance;

protected:
    // The base call comes first, so even a copy about to remove itself leaves an "Awake" line in
    // the journal.
    void Awake() override {
        Recorder::Awake();
        if (instance) {
            // Destroy does not leave this function. Without the return the copy would overwrite
            // instance and mark itself to survive loads as well.
            Destroy(&gameObject());
            return;
        }
        instance = this;
        DontDestroyOnLoad(&gameObject());
    }
};

struct Menu {
    Journal journal;  // outlives the engine, whose teardown still writes to it
    Engine engine;
    int builds = 0;

    Menu() {
        // A value left by an earlier test must not make this fixture's first Singleton take itself
        // for a copy.
        Singleton::instance = nullptr;
        engine.RegisterScene("Menu", [this](Engine&) {
            // Counted before the labels are made: the first load gives network1 and camera1, the
            // return to the menu network2 and camera2.
            ++builds;
            GameObject::Create("Network")->AddComponent<Singleton>(
                journal, "network" + std::to_string(builds));
            GameObject::Create("Main Camera")
                ->AddComponent<Recorder>(journal, "camera" + std::to_string(builds));
        });
        // Builds no "Network" object, so one found in this scene must have been carried over.
        engine.RegisterScene("Level_00", [this](Engine&) {
            GameObject::Create("Main Camera")->AddComponent<Recorder>(journal, "level");
        });
    }
};

TEST(Scene, LoadKeepsDontDestroyOnLoadObjectsAndReplacesTheRest) {
    Menu menu;
    SceneManager::LoadScene("Menu");
    EXPECT_EQ(GameObject::Find("Main Camera"), nullptr) << "applied at the next frame";
    menu.engine.Step(0.1f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Menu");
    GameObject* network = GameObject::Find("Network");
    // A Ref, since the load destroys the camera and a raw pointer could not tell that afterward.
    Ref<GameObject> menuCamera = GameObject::Find("Main Camera");

    SceneManager::LoadScene("Level_00");
    menu.engine.Step(0.1f);
    EXPECT_EQ(GameObject::Find("Network"), network);
    EXPECT_FALSE(menuCamera);
    ASSERT_NE(GameObject::Find("Main Camera"), nullptr);
    EXPECT_NE(GameObject::Find("Main Camera")->GetComponent<Recorder>(), nullptr);
    // The network and the level's camera; a menu camera left behind would make three.
    EXPECT_EQ(menu.engine.objects().size(), 2u);
}

TEST(Scene, SecondCopyOfTheSurvivorDestroysItselfInAwakeAndNeverStarts) {
    Menu menu;
    SceneManager::LoadScene("Menu");
    menu.engine.Step(0.1f);
    SceneManager::LoadScene("Level_00");
    menu.engine.Step(0.1f);
    SceneManager::LoadScene("Menu");
    // The load is only requested so far and takes effect in the next Step, so clearing here keeps
    // everything the second menu load causes and drops what came before.
    menu.journal.clear();
    menu.engine.Step(0.1f);
    // A second frame gives a copy that wrongly survived the first one another chance to show up in
    // Start or Update.
    menu.engine.Step(0.1f);

    Journal calls = FrameCalls(menu.journal);
    auto has = [&](const std::string& line) {
        return std::find(calls.begin(), calls.end(), line) != calls.end();
    };
    EXPECT_TRUE(has("network2.Awake"));
    EXPECT_TRUE(has("network2.OnDestroy"));
    EXPECT_FALSE(has("network2.Start"));
    EXPECT_FALSE(has("network2.Update"));
    EXPECT_FALSE(has("network2.LateUpdate"));
    EXPECT_TRUE(has("network1.Update"));
    EXPECT_TRUE(has("camera2.Start"));
    EXPECT_EQ(GameObject::Find("Network")->GetComponent<Singleton>(), Singleton::instance.get());
    EXPECT_EQ(menu.engine.FindObjectsOfType<Singleton>().size(), 1u);
}

TEST(Scene, UnknownSceneChangesNothingAndTheLastRequestWins) {
    Menu menu;
    SceneManager::LoadScene("Menu");
    SceneManager::LoadScene("Level_00");
    SceneManager::LoadScene("Nowhere");
    // One Step settles all three requests: the unknown name leaves the pending Level_00 in place,
    // and builds at 0 shows that the replaced Menu request never ran its builder.
    menu.engine.Step(0.1f);
    EXPECT_EQ(SceneManager::activeSceneName(), "Level_00");
    EXPECT_EQ(menu.builds, 0);
}

// A scene's components wake after the whole scene exists, so they can find each other there.
class Finder : public Component {
public:
    GameObject* found = nullptr;

protected:
    void Awake() override { found = GameObject::Find("GameSettings"); }
};

TEST(Scene, AwakeRunsAfterTheBuilderMadeTheWholeScene) {
    Engine engine;
    Finder* finder = nullptr;
    engine.RegisterScene("Level_01", [&](Engine&) {
        // Created before the object it looks for. If Awake ran inside AddComponent, found would
        // stay null.
        finder = GameObject::Create("Main Camera")->AddComponent<Finder>();
        GameObject::Create("GameSettings");
    });
    engine.LoadScene("Level_01");
    engine.Step(0.1f);
    ASSERT_NE(finder, nullptr);
    EXPECT_EQ(finder->found, GameObject::Find("GameSettings"));
}

}  // namespace
}  // namespace longshot::test
