#pragma once
// A fresh engine with the game's scenes registered and "Menu" loaded, the way the app starts:
// the settings in the Config service, no sign-in or advertising provider (the sign-in fails at
// once and shows its error screen), an offline network client.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "menu/GUIMenuControl.h"
#include "network/NetworkControl.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "scenes/GameScenes.h"
#include "scenes/MenuScene.h"

namespace longshot::test {

class SceneFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    void SetUp() override {
        Logging::Memory().Clear();
        PlayerPrefs::DeleteAll();
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.SetVersion("1.0.9");
        engine.SetSystemLanguage(SystemLanguage::English);
        engine.SetResolution(1280, 720, false);
        RegisterGameScenes(engine);
    }

    void TearDown() override {
        PlayerPrefs::DeleteAll();
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
    }

    void LoadMenu(int frames = 3) {
        engine.LoadScene(kMenuSceneName);
        for (int i = 0; i < frames; ++i) engine.Step(kFrame);
    }

    GUIMenuControl& Menu() {
        GameObject* camera = GameObject::Find("Main Camera");
        EXPECT_NE(camera, nullptr);
        return *camera->GetComponent<GUIMenuControl>();
    }

    // Every object of the scene, shown or not, that is not on its way out.
    std::vector<GameObject*> SceneObjects() const {
        std::vector<GameObject*> found;
        for (const auto& object : engine.objects())
            if (!object->isBeingDestroyed()) found.push_back(object.get());
        return found;
    }

    GameObject* AnyNamed(std::string_view name) const {
        for (GameObject* object : SceneObjects())
            if (object->name == name) return object;
        return nullptr;
    }

    Engine engine;
};

}  // namespace longshot::test
