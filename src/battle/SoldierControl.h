#pragma once
// One soldier avatar at a firing position: shows a remote player (camouflage, fire sound and its
// volume, scope glint, head and body posture, binoculars or scope, the shot). Its parts are found
// when the avatar is created; the network controller's dispatch dresses and poses it. Main
// thread only.
#include <cstdint>
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/render/Material.h"

namespace longshot {

class Animator;
class AudioClip;
class AudioSource;
class LensFlare;
class LevelControl;
class ParticleSystem;
class SkinnedMeshRenderer;
class Transform;

class SoldierControl : public Component {
public:
    // Child paths of the avatar's bones, from the avatar's root.
    static constexpr const char* kLegsPath = "Bip001";
    static constexpr const char* kBodyPath = "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1";
    static constexpr const char* kHeadPath =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck";
    static constexpr const char* kFlarePath =
        "Bip001/Bip001 Pelvis/Bip001 Spine/Bip001 Spine1/Bip001 Neck/Bip001 "
        "Head/Head/BlueStarFlare";
    static constexpr const char* kMeshChild = "Soldier_mesh";
    static constexpr const char* kBinocularParameter = "flBinocular";

    Ref<longshot::LevelControl> LevelControl;  // on "Main Camera", found at creation
    std::int32_t positionNumber = 0;  // set in the scene: equals this avatar's index in soldiers
    std::int32_t numberInRoom = 0;    // slot of the player shown
    Ref<AudioSource> audioSource;     // plays the fire sound
    Ref<Transform> head, body, legs;
    Ref<Animator> animamor;         // has the bool parameter "flBinocular"
    Ref<SkinnedMeshRenderer> mesh;  // of "Soldier_mesh": takes the camouflage material
    bool flBinocular = true;        // holds binoculars (true) or aims through the scope
    Ref<LensFlare> BlueStarFlare;   // the scope glint other players see; may be absent
    Ref<ParticleSystem> MuzleFlash;

    void SetNumberInRoom(int numberInRoom);
    // An index outside the level's MatCamo or FireClip (a roster entry from the network) gives
    // the material or clip the avatar was built with, never the previous player's.
    void SetMaterialCamo(int camo);
    void SetAudioFireClip(int gun);
    void SetFireLevelAudio(int levelAudio);  // a percentage
    void SetFlare(int flare);                // a percentage, reached over 5 seconds
    // Poses head, body and legs from the shown player's aim angles, in hundredths of a degree.
    void SetHead(int angleHorizontal, int angleVertical);
    void SetBinocular(std::uint8_t flBinocular);  // only 1 means binoculars
    void PlayShot();

protected:
    void Awake() override;

private:
    Routine SetFlareSmoothly(int flare);

    Material builtMaterial_;                          // the mesh's material at creation
    std::shared_ptr<const AudioClip> builtFireClip_;  // the audio source's clip at creation
};

}  // namespace longshot
