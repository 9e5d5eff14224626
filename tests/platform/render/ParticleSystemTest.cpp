// Emitters that start by themselves (hit puffs, dust) and those the game plays (muzzle flash).
#include "platform/engine/Engine.h"
#include "platform/render/ParticleSystem.h"

#include <gtest/gtest.h>

namespace longshot {
namespace {

TEST(ParticleSystem, PlayOnAwakeStartsEachPlacedCopyAndEachShowing) {
    Engine engine;
    GameObject* puff = engine.CreateTemplate("BloodHitEmitter");
    puff->AddComponent<ParticleSystem>()->playOnAwake = true;
    GameObject* flash = engine.CreateTemplate("MuzleFlash");
    flash->AddComponent<ParticleSystem>();
    EXPECT_EQ(puff->GetComponent<ParticleSystem>()->playCount(), 0) << "a template never plays";

    auto* placed =
        Instantiate(puff, {1, 2, 3}, Quaternion::identity)->GetComponent<ParticleSystem>();
    EXPECT_EQ(placed->playCount(), 1);
    EXPECT_TRUE(placed->isPlaying());
    auto* muzzle = Instantiate(flash)->GetComponent<ParticleSystem>();
    EXPECT_EQ(muzzle->playCount(), 0);
    EXPECT_FALSE(muzzle->isPlaying());

    placed->gameObject().SetActive(false);
    EXPECT_FALSE(placed->isPlaying());
    placed->gameObject().SetActive(true);
    EXPECT_EQ(placed->playCount(), 2);

    // An emitter made inside a scene build starts once the scene wakes.
    engine.RegisterScene("Dust", [](Engine&) {
        GameObject::Create("DustParticles")->AddComponent<ParticleSystem>()->playOnAwake = true;
    });
    engine.LoadScene("Dust");
    engine.Step(0.02f);
    GameObject* dust = GameObject::Find("DustParticles");
    ASSERT_NE(dust, nullptr);
    EXPECT_EQ(dust->GetComponent<ParticleSystem>()->playCount(), 1);
}

}  // namespace
}  // namespace longshot
