// A soldier avatar: its posture from the aim angles, binoculars or scope, its dressing from the
// roster, the scope glint, the shot, and the showcase sweep.
#include "battle/BattleScene.h"
#include "battle/RotateSoldier.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/math/Mathf.h"

namespace longshot::test {
namespace {

class SoldierTest : public BattleScene {
protected:
    // An avatar standing on its own, with a level on "Main Camera" to take materials and clips
    // from; the body leans forward 10 degrees, as the rig stands.
    void SetUp() override {
        BattleScene::SetUp();
        GameObject* camera = GameObject::Create("Main Camera");
        level = camera->AddComponent<LevelControl>();
        level->MatCamo = {Named("camo_0"), Named("camo_1"), Named("camo_6")};
        clip = std::make_shared<AudioClip>("AudioDone/fire_1_2", 8000, 1, std::vector<float>(80));
        level->FireClip = {nullptr, nullptr, clip};
        avatar = BuildAvatar(0);
        soldier = avatar->GetComponent<SoldierControl>();
        soldier->body->SetRotation(Quaternion::Euler(10, 0, 0));
    }

    // Degrees between two rotations; the poses are compared as rotations, not angle triples.
    static float Off(const Quaternion& got, const Vector3& expected) {
        return Quaternion::Angle(got, Quaternion::Euler(expected));
    }

    LevelControl* level = nullptr;
    std::shared_ptr<AudioClip> clip;
    GameObject* avatar = nullptr;
    SoldierControl* soldier = nullptr;
};

TEST_F(SoldierTest, FindsItsPartsWhenCreated) {
    EXPECT_EQ(soldier->LevelControl.get(), level);
    EXPECT_EQ(soldier->audioSource.get(), avatar->GetComponent<AudioSource>());
    EXPECT_EQ(soldier->legs->gameObject().name, "Bip001");
    EXPECT_EQ(soldier->body->gameObject().name, "Bip001 Spine1");
    EXPECT_EQ(soldier->head->gameObject().name, "Bip001 Neck");
    EXPECT_EQ(soldier->animamor.get(), avatar->GetComponent<Animator>());
    EXPECT_EQ(soldier->mesh->gameObject().name, "Soldier_mesh");
    EXPECT_EQ(soldier->BlueStarFlare->gameObject().name, "BlueStarFlare");
    EXPECT_EQ(soldier->MuzleFlash->gameObject().name, "MuzzleFlash");
    EXPECT_TRUE(soldier->flBinocular);  // until the first SetBinocular
}

struct HeadCase {
    const char* what;
    bool binocular;
    int angleHorizontal, angleVertical;
    Vector3 expected;  // the head's world rotation with binoculars, else the body's
};

// Horizontal 20000 (200 degrees) keeps the legs where they are in both poses.
TEST_F(SoldierTest, SetHeadPosesHeadOrBody) {
    const HeadCase cases[] = {
        {"binoculars, level aim: no clamp", true, 20000, 0, {0, 110, 270}},
        {"binoculars, 60 up: -30 clamps to -60", true, 20000, 30000, {0, 110, -60}},
        {"binoculars, 60 down: 210 clamps to 220", true, 20000, 6000, {0, 110, 220}},
        {"binoculars, 90 down: 180 clamps to 220", true, 20000, 9000, {0, 110, 220}},
        {"binoculars, 50 down: 220 stays", true, 20000, 5000, {0, 110, 220}},
        {"binoculars, 270: 0 is outside both bands", true, 20000, 27000, {0, 110, 0}},
        {"scope: 30 more to the right, the body keeps its lean", false, 20000, 0, {10, 140, 270}},
        {"scope, 60 up: no clamp", false, 20000, 30000, {10, 140, -30}},
        {"scope, 60 down: no clamp", false, 20000, 6000, {10, 140, 210}},
    };
    for (const HeadCase& c : cases) {
        SCOPED_TRACE(c.what);
        soldier->SetBinocular(c.binocular ? 1 : 0);
        soldier->SetHead(c.angleHorizontal, c.angleVertical);
        const Transform& posed = c.binocular ? *soldier->head : *soldier->body;
        EXPECT_LT(Off(posed.rotation(), c.expected), 0.05f);
        EXPECT_LT(Off(soldier->legs->rotation(), {0, 0, 0}), 0.05f);
    }
}

struct LegsCase {
    const char* what;
    bool binocular;
    int angleHorizontal;
    float legsYaw;
};

// The legs start facing 0; the upper body faces h - 90 relative to them.
TEST_F(SoldierTest, TheLegsFollowBeyondTheTwistLimits) {
    const LegsCase cases[] = {
        {"80 to the right: the limit, legs stay", true, 26000, 0},
        {"100 to the right: legs follow by 20", true, 28000, 20},
        {"30 to the left: the limit, legs stay", true, 15000, 0},
        {"50 to the left: legs follow by 20", true, 13000, -20},
        {"scope adds 30: 130 to the right, legs follow by 50", false, 28000, 50},
        {"scope: 50 to the left is 20, legs stay", false, 13000, 0},
        {"the shortest way: 270 to the right is 90 to the left, legs follow by 60", true, 45000,
         -60},
    };
    for (const LegsCase& c : cases) {
        SCOPED_TRACE(c.what);
        soldier->legs->SetRotation(Quaternion::identity);
        soldier->SetBinocular(c.binocular ? 1 : 0);
        soldier->SetHead(c.angleHorizontal, 0);
        EXPECT_NEAR(Mathf::DeltaAngle(soldier->legs->eulerAngles().y, c.legsYaw), 0.0f, 0.05f);
    }
}

TEST_F(SoldierTest, OnlyOneMeansBinoculars) {
    for (auto [value, binocular] : {std::pair{1, true}, {0, false}, {2, false}, {255, false}}) {
        SCOPED_TRACE(value);
        soldier->SetBinocular(static_cast<std::uint8_t>(value));
        EXPECT_EQ(soldier->flBinocular, binocular);
        EXPECT_EQ(soldier->animamor->GetBool("flBinocular"), binocular);
    }
}

// Camouflage and gun numbers come from the room roster the master sent; one the level does not
// have gives the avatar's own default, not what the previous player at this position wore.
TEST_F(SoldierTest, DressingFallsBackToTheBuiltDefaultForAnIndexTheLevelDoesNotHave) {
    for (int camo : {-1, 3, 200}) {
        SCOPED_TRACE(camo);
        soldier->SetMaterialCamo(2);
        EXPECT_EQ(soldier->mesh->material.name, "camo_6");
        soldier->SetMaterialCamo(camo);
        EXPECT_EQ(soldier->mesh->material.name, "camo_default");
    }
    for (int gun : {-1, 3, 7}) {
        SCOPED_TRACE(gun);
        soldier->SetAudioFireClip(2);
        EXPECT_EQ(soldier->audioSource->clip, clip);
        soldier->SetAudioFireClip(gun);
        EXPECT_EQ(soldier->audioSource->clip, nullptr);  // built without a clip: silent
    }

    soldier->SetFireLevelAudio(50);
    EXPECT_FLOAT_EQ(soldier->audioSource->volume, 0.5f);
    soldier->SetFireLevelAudio(0);
    EXPECT_EQ(soldier->audioSource->volume, 0.0f);
    soldier->SetNumberInRoom(3);
    EXPECT_EQ(soldier->numberInRoom, 3);
}

TEST_F(SoldierTest, TheGlintComesUpOverFiveSeconds) {
    soldier->SetFlare(100);
    const LensFlare& glint = *soldier->BlueStarFlare;
    // The first step runs at once: 0.1 of 5 seconds.
    EXPECT_NEAR(glint.brightness, 100 * 0.02f / 100 * -185 - 15, 1e-4f);
    EXPECT_NEAR(glint.globalScale, 0.5f, 1e-5f);
    for (int i = 0; i < 60; ++i) engine.Step(0.1f);
    // Fifty 0.1 steps add up to just under 5 in single precision, so a fifty-first runs, at
    // 5.0999975 seconds.
    const float k = 5.0999975f / 5.0f;
    EXPECT_NEAR(glint.brightness, 100 * k / 100 * -185 - 15, 1e-3f);
    EXPECT_NEAR(glint.globalScale, 25 * k, 1e-4f);

    // Without the glint child the routine runs its course and touches nothing.
    GameObject* plain = BuildAvatar(1, false);
    plain->GetComponent<SoldierControl>()->SetFlare(50);
    for (int i = 0; i < 60; ++i) engine.Step(0.1f);
    EXPECT_FALSE(plain->GetComponent<SoldierControl>()->BlueStarFlare);
}

TEST_F(SoldierTest, PlayShotPlaysTheSoundAndTheMuzzleFlash) {
    auto backend = std::make_shared<NullAudioBackend>();
    auto previous = Audio::SetBackend(backend);
    soldier->SetAudioFireClip(2);
    soldier->SetFireLevelAudio(40);
    soldier->PlayShot();
    Audio::SetBackend(previous);
    EXPECT_EQ(soldier->MuzleFlash->playCount(), 1);
    ASSERT_EQ(backend->plays().size(), 1u);
    EXPECT_EQ(backend->plays()[0].clipName, "AudioDone/fire_1_2");
    EXPECT_FLOAT_EQ(backend->plays()[0].volume, 0.4f);
    EXPECT_EQ(backend->plays()[0].sourceObject, "Soldier_0");
}

TEST_F(SoldierTest, TheSweepTurnsTheBodyBackAndForthOneFrameBehind) {
    auto* sweep = avatar->AddComponent<RotateSoldier>();
    sweep->angleVertical = 10;
    engine.Step(0.5f);  // starts (scope pose), then the first sweep step: 1 + 10
    EXPECT_FALSE(soldier->flBinocular);
    EXPECT_EQ(sweep->SoldierControl.get(), soldier);
    EXPECT_FLOAT_EQ(sweep->time, 11.0f);
    EXPECT_EQ(sweep->angleHorizontal, 11);
    // The pose of that frame still had angleHorizontal 0: h = -90 + 30, and the legs, 150 to the
    // left of it, followed by 120.
    EXPECT_LT(Off(soldier->body->localRotation(), {10, -60, -10 + 270}), 0.05f);
    EXPECT_NEAR(Mathf::DeltaAngle(soldier->legs->eulerAngles().y, -120), 0.0f, 0.05f);

    sweep->time = 350;
    engine.Step(0.5f);  // 360 is past 355: turn round
    EXPECT_EQ(sweep->time, 360.0f);
    EXPECT_FALSE(sweep->flRight);
    engine.Step(0.5f);
    EXPECT_FLOAT_EQ(sweep->time, 350.0f);
    sweep->time = 5;
    engine.Step(0.5f);  // below 2: turn round again
    EXPECT_EQ(sweep->time, 0.0f);
    EXPECT_TRUE(sweep->flRight);
}

}  // namespace
}  // namespace longshot::test
