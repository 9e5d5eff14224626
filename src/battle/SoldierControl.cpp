/*
 * Drives one avatar's look, sound and pose through parts that Awake looks up once and the setters
 * then use. A part that was not found stays null, and the setters skip it instead of failing.
 * SetBinocular decides which bone the next SetHead turns, and PlayShot sounds with whatever clip
 * and volume were set before it. The glint alone changes over time, in a coroutine.
 */
#include "battle/SoldierControl.h"

#include "battle/FindComponent.h"
#include "battle/LevelControl.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/render/Animator.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace longshot {

namespace {

// The upper body twists this far either way before the legs turn after it.
constexpr float kTwistRight = 80.0f;
constexpr float kTwistLeft = -30.0f;
// With binoculars the head bends at most this far down (220) and up (-60), so it never turns
// through the body.
constexpr float kBinocularDownLimit = 220.0f;
constexpr float kBinocularUpLimit = -60.0f;

constexpr float kFlareSeconds = 5.0f;
constexpr float kFlareStep = 0.1f;

// The bones are rigged lying on their side: the aim's pitch (hundredths of a degree, positive
// down) turns them about z, a level aim at 270.
float BonePitch(int angleVertical) {
    // An aim 10 degrees down arrives as 1000 and gives 260; 10 degrees up, as -1000, gives 280.
    return static_cast<float>(angleVertical) / -100.0f + 360.0f - 90.0f;
}

template <class T>
Ref<T> ComponentAt(const GameObject& avatar, const char* path) {
    Transform* node = avatar.transform().Find(path);
    return node ? node->gameObject().GetComponent<T>() : nullptr;
}

}  // namespace

void SoldierControl::Awake() {
    LevelControl = FindComponent<longshot::LevelControl>("Main Camera");
    audioSource = GetComponent<AudioSource>();
    const GameObject& avatar = gameObject();
    head = avatar.transform().Find(kHeadPath);
    body = avatar.transform().Find(kBodyPath);
    legs = avatar.transform().Find(kLegsPath);
    animamor = GetComponent<Animator>();
    mesh = ComponentAt<SkinnedMeshRenderer>(avatar, kMeshChild);
    // Taken before SetMaterialCamo can replace it; this copy is what an unknown camouflage index
    // falls back to.
    if (mesh) builtMaterial_ = mesh->material;
    if (audioSource) builtFireClip_ = audioSource->clip;
    BlueStarFlare = ComponentAt<LensFlare>(avatar, kFlarePath);
    // Children only: the first emitter below the avatar, hidden ones included.
    MuzleFlash = nullptr;
    for (int i = 0; i < avatar.transform().childCount() && !MuzleFlash; ++i)
        MuzleFlash =
            avatar.transform().GetChild(i)->gameObject().GetComponentInChildren<ParticleSystem>(
                true);
}

void SoldierControl::SetNumberInRoom(int number) {
    numberInRoom = number;
}

void SoldierControl::SetMaterialCamo(int camo) {
    if (!mesh) return;
    // The tests run left to right, so a missing LevelControl is never dereferenced, and a negative
    // index is rejected before the cast to size_t would turn it into a huge one.
    const bool known =
        LevelControl && camo >= 0 && camo < static_cast<int>(LevelControl->MatCamo.size());
    mesh->material = known ? LevelControl->MatCamo[static_cast<std::size_t>(camo)] : builtMaterial_;
}

void SoldierControl::SetAudioFireClip(int gun) {
    if (!audioSource) return;
    const bool known =
        LevelControl && gun >= 0 && gun < static_cast<int>(LevelControl->FireClip.size());
    audioSource->clip =
        known ? LevelControl->FireClip[static_cast<std::size_t>(gun)] : builtFireClip_;
}

void SoldierControl::SetFireLevelAudio(int levelAudio) {
    if (audioSource) audioSource->volume = static_cast<float>(levelAudio) / 100.0f;
}

void SoldierControl::SetFlare(int flare) {
    // Returns at once; the fade goes on by itself in the coroutine.
    StartCoroutine(SetFlareSmoothly(flare));
}

Routine SoldierControl::SetFlareSmoothly(int flare) {
    const float full = kFlareSeconds;
    const float step = kFlareStep;
    float elapsed = 0;
    // The elapsed time adds up in single precision, so the last step runs a hair above 5 s.
    do {
        elapsed += step;
        const float k = elapsed / full;
        // Fetched again after every wait, so no raw pointer is held across the suspension. With
        // flare 100 the brightness runs from -18.7 at the first step to about -200 and the scale
        // from 0.5 to about 25; with flare 0 they stay at -15 and 0.
        if (LensFlare* glint = BlueStarFlare.get()) {
            glint->brightness = static_cast<float>(flare) * k / 100.0f * -185.0f - 15.0f;
            glint->globalScale = static_cast<float>(flare) / 100.0f * 25.0f * k;
        }
        co_await WaitForSeconds{step};
    } while (elapsed < full);
}

void SoldierControl::SetHead(int angleHorizontal, int angleVertical) {
    if (!head || !body || !legs) return;
    const Vector3 legsAngles = legs->eulerAngles();
    const float bodyPitch = body->eulerAngles().x;

    float h = static_cast<float>(angleHorizontal) / 100.0f - 90.0f;
    if (flBinocular) {
        // Only the head turns here; the body keeps its pose. A pitch of 6000 gives 210 and is held
        // at 220; one of 30000 (60 degrees up, counted round the circle) gives -30 and is held at
        // -60.
        float v = BonePitch(angleVertical);
        if (v > 0 && v < kBinocularDownLimit) {
            v = kBinocularDownLimit;
        } else if (v > kBinocularUpLimit && v < 0) {
            v = kBinocularUpLimit;
        }
        head->SetRotation(Quaternion::Euler(0, h, v));
    } else {
        // The scoped stance turns the body 30 degrees further, and since h is changed itself, the
        // legs' test below includes that offset.
        h += 30.0f;
        body->SetRotation(Quaternion::Euler(bodyPitch, h, BonePitch(angleVertical)));
    }

    // The signed shortest turn from the legs to the aim, so crossing 360 causes no jump. The legs
    // move just by the excess: scoped with angleHorizontal 10000, h is 40, and legs at yaw 0 give
    // d = -50, so they turn to -20 and leave a twist of exactly -30.
    const float d = Mathf::DeltaAngle(legsAngles.y, h - 90.0f);
    if (d > kTwistRight) {
        legs->SetRotation(
            Quaternion::Euler(legsAngles.x, legsAngles.y - (kTwistRight - d), legsAngles.z));
    } else if (d < kTwistLeft) {
        legs->SetRotation(
            Quaternion::Euler(legsAngles.x, legsAngles.y + (d - kTwistLeft), legsAngles.z));
    }
}

void SoldierControl::SetBinocular(std::uint8_t value) {
    // Kept in the field as well as the animator, because SetHead reads it to choose between head
    // and body.
    flBinocular = value == 1;
    if (animamor) animamor->SetBool(kBinocularParameter, flBinocular);
}

void SoldierControl::PlayShot() {
    if (audioSource) audioSource->Play();
    if (MuzleFlash) MuzleFlash->Play();
}

}  // namespace longshot
