#pragma once
// A battle scene of our own with what GUIControl reaches: "Network" from the menu (its
// NetworkControl on an offline Client, or a Client of the test's own on a real socket), "Main
// Camera" (tagged MainCamera) with the camera and the battle components, "GameSettings" with a
// WeaponSettings whose figures the test sets, every head-up display object the display finds or
// holds, and targets: walls, and soldier avatars whose "Head" and "Body" colliders are tagged
// "Soldier". The camera stands at the origin looking along +z.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "QueuedRequests.h"
#include "ClientLibrary/Client.h"
#include "battle/CameraControl.h"
#include "battle/ExecutionOrder.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "battle/SoldierControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/resources/Sprite.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TestAddress.h"
#include "support/WireFixtures.h"

namespace longshot::test {

class DisplayScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kSoldiers = 5;

    void SetUp() override {
        Logging::Memory().Clear();
        PlayerPrefs::DeleteAll();
        // Nobody answers there: the offline client's keep-alives go nowhere.
        engine.Service<Config>().masterHost = TestAddress("127.0.4.250");
        engine.SetVersion("1.0.9");
        ApplyExecutionOrder(engine);
    }

    void TearDown() override {
        PlayerPrefs::DeleteAll();
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
    }

    // Builds the scene and runs its first frame, in which the components start. `before` runs
    // after the objects exist and before they start (weapon figures, balances, prefs).
    void Build(const std::function<void()>& before = {}) {
        network = GameObject::Create("Network")->AddComponent<NetworkControl>();
        network->inputDataBalances.store(std::make_shared<const BalancesRecord>(balances.Record()));

        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<Camera>()->fieldOfView = 12;
        camera->AddComponent<AudioSource>();
        level = camera->AddComponent<LevelControl>();
        game = camera->AddComponent<GameControl>();
        camera->AddComponent<CameraControl>();
        score = camera->AddComponent<ScoreControl>();
        if (withTouch) touch = camera->AddComponent<TouchControl>();
        gui = camera->AddComponent<GUIControl>();

        weapon = GameObject::Create("GameSettings")->AddComponent<WeaponSettings>();
        weapon->bulletNumber = 5;
        weapon->timePauseFire = 1;
        weapon->timeReload = 2;
        weapon->damage = 40;
        weapon->startKoffDamageDistance = 1000;  // no range fall-off unless a test sets one
        weapon->endKoffDamageDistance = 1000;
        weapon->koffDamageDistance = 1;
        weapon->dialAngleTick = 0.5f;
        weapon->windKoff = 1;
        weapon->maximumWear = 100;

        GameObject::Create("TrajectoryTarget");
        Ref<GameObject> optic = GameObject::Create("Optic");
        gui->Optic = optic;
        GameObject::Create("PanelName", &optic->transform());
        GameObject::Create("ImageKiller", &optic->transform());
        gui->TextNameTarget = GameObject::Create("TextNameTarget")->AddComponent<Text>();
        for (const char* name : {"ShowScoreTable", "ButtonDislocation", "CheckMarkBody",
                                 "CheckMarkHelmet", "Missfire", "Jamming", "Help", "ArmorMenu"})
            GameObject::Create(name);
        GameObject::Create("ButtonDislocationImageCircleWhite")->AddComponent<Image>();
        for (const char* name : {"SliderMissfireRepairProgress", "SliderJammingRepairProgress"})
            GameObject::Create(name)->AddComponent<Slider>();
        for (const char* name : {"TextHelp", "TextHeaderMissfire", "TextHintMissfire",
                                 "TextHeaderJamming", "TextHintJamming", "HeaderText",
                                 "TextBodyArmorDesc", "TextHelmArmorDesc", "BalanceArmorText",
                                 "TimeTextAdditionalArmor"})
            GameObject::Create(name)->AddComponent<Text>();
        GameObject::Create("BlackOut")->AddComponent<CanvasGroup>()->alpha = 0;

        gui->TextBulletNumber = TextObject("TextBulletNumber");
        gui->Timetext = TextObject("Timetext");
        gui->ScoreText = TextObject("ScoreText");
        gui->MissScoreText = TextObject("MissScoreText");
        gui->HeadShotText = TextObject("HeadShotText");
        gui->MISSText = TextObject("MISSText");
        gui->BloodScreen = ImageObject("BloodScreen");
        gui->RingProgressBar = ImageObject("RingProgressBar");
        gui->ProcWearSlider = ImageObject("ProcWearSlider")->GetComponent<Image>();
        for (auto* field : {&gui->Binocular, &gui->ButtonBinocularOff, &gui->ButtonBinocularOn,
                            &gui->ButtonFire})
            *field = GameObject::Create("view object");
        gui->DialGravityImage = ImageObject("DialGravityImage")->GetComponent<Image>();
        gui->DialWindImage = ImageObject("DialWindImage")->GetComponent<Image>();
        for (int i = 0; i <= 20; ++i) gui->DialGravity.push_back(Face("gravity", i));
        for (int i = 0; i <= 36; ++i) gui->DialWind.push_back(Face("wind", i));

        for (int i = 0; i < kSoldiers; ++i) {
            GameObject* avatar = GameObject::Create("Soldier_" + std::to_string(i));
            avatar->transform().SetPosition({100.0f * (i + 1), 0, -50});  // out of the line of fire
            avatar->AddComponent<SoldierControl>()->positionNumber = i;
            level->soldiers.emplace_back(avatar);
        }

        if (before) before();
        engine.Step(kFrame);
        for (int i = 0; i < kSoldiers; ++i) level->SetVisibleSoldier(i, true);
        game->positionHp.assign(kSoldiers, 100);
    }

    // Client with a live socket whose tick the test drives, talking to a game server at
    // `address`; it replaces the offline one the controller made.
    Client& ConnectGameServer(const std::string& address) {
        NetworkControl::client = std::make_unique<Client>(address, 100, false, false,
                                                          ClientOptions::ManualTicks());
        return *NetworkControl::client;
    }

    // Puts avatar `position` at distance z in the line of fire, its head (a sphere of radius
    // 0.3) at the eye's height or, with `body`, its body (a box 0.6 x 1.2 x 0.4) there.
    void StandInLineOfFire(int position, float z, bool body = false) {
        GameObject& avatar = *level->soldiers[static_cast<std::size_t>(position)];
        avatar.transform().SetPosition({0, body ? 1.0f : 0.0f, z});
        if (!avatar.transform().Find("Head")) {
            GameObject* head = GameObject::Create("Head", &avatar.transform());
            head->tag = "Soldier";
            head->layer = 9;
            head->AddComponent<SphereCollider>()->SetRadius(0.3f);
            GameObject* torso = GameObject::Create("Body", &avatar.transform());
            torso->tag = "Soldier";
            torso->layer = 9;
            torso->transform().SetLocalPosition({0, -1, 0});
            torso->AddComponent<BoxCollider>()->SetSize({0.6f, 1.2f, 0.4f});
        }
    }

    // A wall across the line of fire at distance z, 40 wide and high.
    GameObject* Wall(const std::string& name, float z, const std::string& tag = "Untagged") {
        GameObject* wall = GameObject::Create(name);
        wall->tag = tag;
        wall->transform().SetPosition({0, 0, z});
        wall->AddComponent<BoxCollider>()->SetSize({40, 40, 0.2f});
        return wall;
    }

    // The wear of the gun equipped for gun type `type` (its number `gun`, from 1).
    void WearOfEquippedGun(int wear, int camo = 0, int type = 0, int gun = 1) {
        balances.EquippedGun(type, gun).Wear(type, gun, wear).Camo(camo);
    }

    static std::vector<std::vector<std::uint8_t>> Requests() { return QueuedRequests(); }
    // The codes of those requests.
    static std::vector<int> RequestCodes() {
        std::vector<int> codes;
        for (const auto& frame : Requests()) codes.push_back(frame[0]);
        return codes;
    }

    void Frames(float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    }

    static std::string TextOf(const Ref<GameObject>& object) {
        return object->GetComponent<Text>()->text;
    }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

    Engine engine;
    Balances balances;
    NetworkControl* network = nullptr;
    GameControl* game = nullptr;
    LevelControl* level = nullptr;
    ScoreControl* score = nullptr;
    bool withTouch = false;  // Build adds the touch aiming
    TouchControl* touch = nullptr;
    GUIControl* gui = nullptr;
    WeaponSettings* weapon = nullptr;

private:
    static GameObject* TextObject(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Text>();
        return object;
    }
    static GameObject* ImageObject(const char* name) {
        GameObject* object = GameObject::Create(name);
        object->AddComponent<Image>();
        return object;
    }
    static std::shared_ptr<const Sprite> Face(const char* dial, int i) {
        auto sprite = std::make_shared<Sprite>();
        sprite->name = std::string(dial) + std::to_string(i);
        return sprite;
    }
};

}  // namespace longshot::test
