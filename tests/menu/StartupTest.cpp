// The menu controller's start-up, its links and the loading screen's fade.
#include <gtest/gtest.h>

#include "MenuScene.h"
#include "platform/audio/AudioClip.h"
#include "platform/engine/Screen.h"
#include "platform/ui/CanvasGroup.h"

namespace longshot {
namespace {

using MenuStartup = test::MenuScene;

std::shared_ptr<const AudioClip> Clip(const char* name) {
    return std::make_shared<AudioClip>(name, 8000, 1, std::vector<float>{0.0f});
}

TEST_F(MenuStartup, BackFromABattleItReconnectsAndAuthenticatesAgain) {
    Build(false);
    NetworkControl::client->status = -2;
    engine.Step(kFrame);
    // The menu's start set -1; the dispatch of the same frame reconnected to the master.
    EXPECT_EQ(NetworkControl::client->status, 0);
    EXPECT_TRUE(Shown(menu->LoadingAuthMasterServer));
    EXPECT_EQ(TextOf(menu->LoadingAuthMasterServer), "Connecting to server...");
}

// Back from a battle drawn at its own resolution, the menu draws at the start size again; a
// window resized or switched to full screen is a new start size, which it follows.
TEST_F(MenuStartup, ItRestoresTheStartSizeAndFollowsTheWindowsNewSize) {
    engine.SetResolution(1280, 720, false);
    Build(false);
    engine.SetResolution(1024, 576, true);  // as the battle left it
    engine.Step(kFrame);
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::height(), 720);

    engine.SetDisplaySize(1400, 600);
    engine.Step(kFrame);
    EXPECT_EQ(NetworkControl::startScreenWidth, 1400);
    EXPECT_EQ(NetworkControl::startScreenHeight, 600);
    EXPECT_EQ(Screen::width(), 1400);
    EXPECT_EQ(Screen::height(), 600);
}

TEST_F(MenuStartup, TheFirstMinuteAfterLaunchPlaysTheFirstMusic) {
    for (const auto& [seconds, expected] :
         {std::pair{5.0, "first"}, std::pair{59.9, "first"}, std::pair{60.0, "afterFight"}}) {
        SCOPED_TRACE(seconds);
        Engine other;  // each start-up in its own menu scene
        other.Service<Config>().masterHost = "no-such-host.invalid";
        other.SetRealtimeClock([s = seconds] { return s; });
        NetworkControl::_instance = nullptr;
        GameObject::Create("Network")->AddComponent<NetworkControl>();
        GameObject* camera = GameObject::Create("Main Camera");
        AudioSource* background = camera->AddComponent<AudioSource>();
        GUIMenuControl* control = camera->AddComponent<GUIMenuControl>();
        control->audioMenuFirst = Clip("first");
        control->audioMenuAfterFight = Clip("afterFight");
        other.Step(kFrame);
        ASSERT_TRUE(background->clip);
        EXPECT_EQ(background->clip->name(), expected);
    }
}

TEST_F(MenuStartup, LinksGoToTheStorePageAndThePrivacyPolicyOfTheSettings) {
    std::vector<std::string> opened;
    engine.SetURLOpener([&](std::string_view url) {
        opened.emplace_back(url);
        return true;
    });
    engine.Service<Config>().applicationId = "org.example.sniper";
    engine.Service<Config>().privacyPolicyUrl = "https://example.org/Privacy.pdf";
    Build();
    menu->OpenPlayStorePage();
    menu->OpenPrivacyPolicy();
    EXPECT_EQ(opened, (std::vector<std::string>{"market://details?id=org.example.sniper",
                                                "https://example.org/Privacy.pdf"}));
}

TEST_F(MenuStartup, TheLoadingScreenFadesInOverHalfASecondAndTheMusicOut) {
    Build();
    GameObject* loading = GameObject::Create("LoadingScreen");
    CanvasGroup* group = loading->AddComponent<CanvasGroup>();
    loading->SetActive(false);
    menu->LoadingScreen = loading;
    AudioSource* music = GameObject::Find("Main Camera")->GetComponent<AudioSource>();

    menu->ShowLoadingScreen();
    EXPECT_TRUE(loading->activeSelf());
    EXPECT_FLOAT_EQ(group->alpha, 0.0f);
    engine.Step(0.1f);
    EXPECT_GT(group->alpha, 0.0f);
    EXPECT_LT(group->alpha, 1.0f);
    EXPECT_FLOAT_EQ(music->volume, 1.0f - group->alpha);
    for (int i = 0; i < 6; ++i) engine.Step(0.1f);
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    // The music stays at the last value the fade set, slightly above silence.
    EXPECT_GT(music->volume, 0.0f);
    EXPECT_LT(music->volume, 0.5f);
}

}  // namespace
}  // namespace longshot
