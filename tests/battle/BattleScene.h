#pragma once
// A small battle scene of our own, built the way a level's builder builds one: "Network" from the
// menu (its NetworkControl on an offline Client, the master host does not resolve) carrying the
// game type and a balances record; the content bundle the build packed, opened as the menu opens
// it; then a scene "Level_test" with "Main Camera" (tagged MainCamera: camera, post-processing,
// the battle components), "GameSettings" with WeaponSettings, the scope overlay's widgets and
// "Optic", and soldier avatars with the bones, mesh, glint and muzzle flash the avatars look for.
// Pictures and sounds are tiny real files in a resources root of the test's own.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/CameraControl.h"
#include "battle/ExecutionOrder.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/SoldierControl.h"
#include "battle/WeaponSettings.h"
#include "bundle/BundleInfo.h"
#include "menu/content/ContentFiles.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/render/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessing.h"
#include "platform/resources/Resources.h"
#include "platform/resources/Sprite.h"
#include "platform/resources/TestAssets.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"
#include "support/WireFixtures.h"

namespace longshot::test {

inline Material Named(std::string name) {
    Material material;
    material.name = std::move(name);
    return material;
}

// An avatar as the level builder makes one: the bone chain, the skinned mesh, the glint on the
// head, a muzzle-flash emitter, an audio source and the animation controller. Its SoldierControl
// finds the parts when it wakes.
inline GameObject* BuildAvatar(int positionNumber, bool withFlare = true) {
    GameObject* avatar = GameObject::Create("Soldier_" + std::to_string(positionNumber));
    avatar->AddComponent<AudioSource>();
    avatar->AddComponent<Animator>();
    Transform* at = &avatar->transform();
    for (const char* bone : {"Bip001", "Bip001 Pelvis", "Bip001 Spine", "Bip001 Spine1",
                             "Bip001 Neck", "Bip001 Head", "Head"})
        at = &GameObject::Create(bone, at)->transform();
    if (withFlare) GameObject::Create("BlueStarFlare", at)->AddComponent<LensFlare>();
    GameObject::Create("Soldier_mesh", &avatar->transform())
        ->AddComponent<SkinnedMeshRenderer>()
        ->material = Named("camo_default");
    GameObject::Create("MuzzleFlash", &avatar->transform())->AddComponent<ParticleSystem>();
    avatar->AddComponent<SoldierControl>()->positionNumber = positionNumber;
    return avatar;
}

class BattleScene : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    static constexpr int kSoldiers = 5;

    void SetUp() override {
        Logging::Memory().Clear();
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.SetVersion("1.0.9");
        engine.SetResolution(1280, 720, false);
        ApplyExecutionOrder(engine);
        Resources::SetRoot(resources.path());
        engine.RegisterScene("Level_test", [this](Engine&) { BuildLevel(); });
    }

    void TearDown() override {
        AssetBundle::UnloadAllAssetBundles(true);
        Resources::SetRoot({});
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
        NetworkControl::startScreenWidth = NetworkControl::startScreenHeight = 0;
    }

    // "Network" as the menu leaves it: the game type of the search and the last balances.
    NetworkControl* StartNetwork(int gameType, const Balances& balances) {
        network = GameObject::Create("Network")->AddComponent<NetworkControl>();
        network->numberReqGameMode = gameType;
        network->inputDataBalances.store(std::make_shared<const BalancesRecord>(balances.Record()));
        return network;
    }

    static void OpenBundle() {
        auto loaded = AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath);
        ASSERT_TRUE(loaded.bundle) << loaded.error;
    }

    // Loads the scene and runs its first frame, in which the components start.
    void LoadLevel() {
        engine.LoadScene("Level_test");
        engine.Step(kFrame);
    }

    void WriteSound(const std::string& name) {
        WriteWav(resources / ("AudioDone/" + name + ".wav"), 8000, 80);
    }
    void WritePicture(const std::string& name) {
        WritePng(resources / (name + ".png"), 0xff0000ff);
    }

    GameObject& MainCamera() { return *GameObject::Find("Main Camera"); }
    GameControl& Game() { return *MainCamera().GetComponent<GameControl>(); }
    LevelControl& Level() { return *MainCamera().GetComponent<LevelControl>(); }
    WeaponSettings& Weapon() {
        return *GameObject::Find("GameSettings")->GetComponent<WeaponSettings>();
    }
    // Found through the level, since the avatars are hidden once it starts.
    SoldierControl& Soldier(int position) { return *Level().SoldierControl.at(position); }
    static std::string TextOf(const char* name) {
        return GameObject::Find(name)->GetComponent<Text>()->text;
    }
    static std::string SpriteOf(const char* name) {
        auto sprite = GameObject::Find(name)->GetComponent<Image>()->sprite;
        return sprite ? sprite->name : std::string("(none)");
    }

    TempDir resources;
    Engine engine;
    NetworkControl* network = nullptr;
    std::function<void()> alsoBuild;  // a test's own additions to the scene, made last

private:
    void BuildLevel() {
        GameObject* camera = GameObject::Create("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<longshot::Camera>();
        auto* post = camera->AddComponent<PostProcessing>();
        post->profile = "as built";
        // Added before GameControl on purpose: the order table, not the order of creation,
        // must make GameControl start first.
        auto* level = camera->AddComponent<LevelControl>();
        camera->AddComponent<GameControl>();
        camera->AddComponent<CameraControl>();
        level->darkPost = "dark";
        level->mistPost = "mist";
        level->SkyBox = {Named("sky_dark"), Named("sky_mist")};
        for (int camo = 0; camo < kCamouflages; ++camo)
            level->MatCamo.push_back(Named("camo_" + std::to_string(camo)));
        for (int i = 0; i < kSoldiers; ++i) level->soldiers.emplace_back(BuildAvatar(i));

        GameObject::Create("GameSettings")->AddComponent<WeaponSettings>();
        for (const char* name : {"GunIcon", "Grid", "GridPDA"})
            GameObject::Create(name)->AddComponent<Image>();
        for (const char* name : {"Gun Name", "GunNamePDA", "PDARanges", "RangesDist", "RangesGrav",
                                 "RangesWind1", "RangesWind2", "RangesWind3"})
            GameObject::Create(name)->AddComponent<Text>()->text = "as built";
        GameObject::Create("Optic");
        if (alsoBuild) alsoBuild();
    }
};

}  // namespace longshot::test
