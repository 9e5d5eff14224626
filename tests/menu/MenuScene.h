/*
 * Gives menu tests a small hand-built scene and lets them play the master's side of the
 * conversation. SetUp prepares static state and the engine, Build wires the objects and by default
 * runs one frame, and the test then sends answers through AuthAnswer and Balances and reads the
 * widgets back with Shown and TextOf. Both senders go through FromMaster, which numbers the
 * frames. Feeding a frame does not step the engine, so a test that waits for the menu to react has
 * to step it itself.
 */
#pragma once
// A menu scene with just what the dispatch and the menu controller touch: "Network" with its
// NetworkControl on an offline Client (the master host does not resolve), and "Main Camera" with
// a GUIMenuControl whose screens each hold a text widget. Datagrams from the master are crafted
// and fed through the client's receive path, as the socket would.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "MasterFrames.h"
#include "menu/GUIMenuControl.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/bundles/BundleCache.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

namespace longshot::test {

using Bytes = std::vector<std::uint8_t>;

class MenuScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Everything here has to be in place before Build, which creates NetworkControl and must find
    // the unresolvable host already in Config. The log, the preferences and the cache directory
    // are reached through static calls and can outlive a test, so they are cleared or redirected
    // first.
    void SetUp() override {
        Logging::Memory().Clear();
        PlayerPrefs::DeleteAll();
        Caching::SetCacheDirectory(dataDir.path() / "bundles");
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.SetVersion("1.0.9");
        engine.SetSystemLanguage(SystemLanguage::English);
    }

    // The client and the instance pointer are static, so they are dropped by hand; left in place
    // they would carry over into the next test, which has its own engine. TearDown runs before the
    // members are destroyed, so the engine still exists while the bundles and the client go.
    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        PlayerPrefs::DeleteAll();
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
    }

    // Builds the scene; the components start in the first frame, run here unless asked not to.
    void Build(bool runFirstFrame = true) {
        network = GameObject::Create("Network")->AddComponent<NetworkControl>();
        GameObject* camera = GameObject::Create("Main Camera");
        camera->AddComponent<AudioSource>();
        menu = camera->AddComponent<GUIMenuControl>();
        // Each pair couples a menu field with the name of the object to put in it. The screens
        // start hidden, so one found shown later was switched on by the code under test.
        for (auto [field, name] : std::initializer_list<std::pair<Ref<GameObject>*, const char*>>{
                 {&menu->LoadingAuthMasterServer, "LoadingAuthMasterServer"},
                 {&menu->AuthServerGooglePlayIdError, "AuthServerGooglePlayIdError"},
                 {&menu->AuthMasterServerError, "AuthMasterServerError"},
                 {&menu->TechWorkServer, "TechWorkServer"},
                 {&menu->OpenedElsewhere, "OpenedElsewhere"},
                 {&menu->LoadingWeaponBundle, "LoadingWeaponBundle"},
                 {&menu->LoadingWeaponBundleError, "LoadingWeaponBundleError"},
                 {&menu->UpdateGame, "UpdateGame"},
                 {&menu->MainBackground, "MainBackground"},
                 {&menu->UpperShevron, "UpperShevron"},
                 {&menu->BottomShevron, "BottomShevron"},
                 {&menu->GOIndicatorNewGunT0, "GOIndicatorNewGunT0"},
                 {&menu->GOIndicatorNewGunT1, "GOIndicatorNewGunT1"},
                 {&menu->GOIndicatorNewGunT2, "GOIndicatorNewGunT2"},
                 {&menu->GOIndicatorNewSkill, "GOIndicatorNewSkill"}}) {
            GameObject* screen = GameObject::Create(name);
            screen->AddComponent<Text>();
            screen->SetActive(false);
            *field = screen;
        }
        TextUnder(*menu->UpdateGame, "TextPanelUpdate");
        for (const char* name : {"stamina", "nickname", "TextMainMenu"})
            TextUnder(*menu->UpperShevron, name);
        for (const char* name :
             {"TextButtonSkill", "TextButtonFight", "TextGunsUpgrade", "TextButtonCamo"})
            TextUnder(*menu->BottomShevron, name);
        menu->USDBalance = TextUnder(*menu->UpperShevron, "USDBalance");
        menu->CrystalBalance = TextUnder(*menu->UpperShevron, "CrystalBalance");
        menu->TextLevel = TextUnder(*menu->UpperShevron, "TextLevel");
        menu->SliderStamina = GameObject::Create("SliderStamina")->AddComponent<Slider>();
        menu->SliderLevel = GameObject::Create("SliderLevel")->AddComponent<Slider>();
        // Comes last so that the menu starts with its fields already set.
        if (runFirstFrame) engine.Step(kFrame);
    }

    static Text* TextUnder(GameObject& parent, const char* name) {
        return GameObject::Create(name, &parent.transform())->AddComponent<Text>();
    }

    // A reliable frame from the master, numbered afresh, through the client's receive path.
    void FromMaster(std::uint8_t code, const Bytes& afterId) { FeedFromMaster(nextId_++, code, afterId); }

    // The bundle version travels in two bytes, high byte first: 4242 goes out as 16 and 146. The
    // length of the version text has one byte, so it must stay below 256 characters.
    void AuthAnswer(int statusAuth, int bundleVersion, const std::string& version) {
        FromMaster(15, AuthAnswerBytes(statusAuth, bundleVersion, version));
    }

    // A balances record: dollars, crystals, experience, level index, stamina.
    void Balances(int usd, int crystals, int xp = 0, int level = 0, int stamina = 100) {
        // Bytes not set below stay zero. The three amounts take three bytes each, high byte first,
        // and each assignment keeps the low eight bits: 70000 dollars become 1, 17, 112.
        Bytes record(122, 0);
        record[0] = usd >> 16, record[1] = usd >> 8, record[2] = usd;
        record[3] = crystals >> 16, record[4] = crystals >> 8, record[5] = crystals;
        record[6] = xp >> 16, record[7] = xp >> 8, record[8] = xp;
        record[9] = static_cast<std::uint8_t>(level);
        record[90] = static_cast<std::uint8_t>(stamina);
        FromMaster(20, record);
    }

    // Looks at the object's own switch and ignores its parents; an unset reference counts as
    // hidden.
    static bool Shown(const Ref<GameObject>& screen) { return screen && screen->activeSelf(); }
    static std::string TextOf(const Ref<GameObject>& screen) {
        return screen->GetComponent<Text>()->text;
    }
    static std::string TextOf(const char* name) {
        return GameObject::Find(name)->GetComponent<Text>()->text;
    }

    // Declared before the engine and so destroyed after it: the directory outlasts whatever the
    // engine still holds in it.
    TempDir dataDir;
    Engine engine;
    NetworkControl* network = nullptr;
    GUIMenuControl* menu = nullptr;

private:
    std::uint32_t nextId_ = 1;
};

}  // namespace longshot::test
