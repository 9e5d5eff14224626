#pragma once
// The soldier avatar of a battle scene, made once as a template and copied to every firing
// position. Its bones carry the node names the game poses by path from the avatar's root:
//   Bip001                                   legs (turned by yaw only)
//    Bip001 Pelvis / Bip001 Spine / Bip001 Spine1   upper body (scope pose)
//     Bip001 Neck / Bip001 Head / Head       head (binocular pose); "Head" is the head collider
//      BlueStarFlare                         the scope glint seen by other players
// and beside the bones "Soldier_mesh" (the skinned body that takes the camouflage), "Body" (the
// body collider) and "MuzleFlash" (the muzzle-flash emitter, the avatar's only emitter). The
// colliders "Head" and "Body" are tagged "Soldier" on layer 9, where the target-name probe
// looks. The root has the sound player and the animation controller with "flBinocular".
#include <memory>
#include <string_view>

#include "platform/math/Vector3.h"

namespace longshot {

class GameObject;
struct FiringPosition;
struct Mesh;

inline constexpr std::string_view kSoldierTag = "Soldier";
inline constexpr int kSoldierLayer = 9;

// Where the bones rest: the pose the game gives an avatar aiming level along its facing, so
// the body looks upright until the first snapshot poses it.
Vector3 SoldierHeadRestEuler(float facingYaw);
Vector3 SoldierBodyRestEuler(float facingYaw);
Vector3 SoldierLegsRestEuler(float facingYaw);

// The template (outside the scene), facing +z at the origin, with the avatar component when
// the battle has one.
GameObject* BuildSoldierTemplate();
// The copy standing at a firing position, facing its yaw.
GameObject* PlaceSoldier(const GameObject& soldierTemplate, const FiringPosition& position);

}  // namespace longshot
