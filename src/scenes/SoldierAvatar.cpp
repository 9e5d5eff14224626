#include "scenes/SoldierAvatar.h"

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include <cmath>

#include <string>
#include <vector>

#include "menu/content/LevelLayout.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/mesh/Mesh.h"
#include "platform/mesh/Primitives.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Animator.h"
#include "platform/render/LensFlare.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"

namespace longshot {
namespace {

// Heights above the avatar's feet (its root), in scene units.
constexpr float kPelvis = 0.95f;
constexpr float kSpine = 1.05f;
constexpr float kChest = 1.25f;
constexpr float kNeck = 1.50f;
constexpr float kHeadBone = 1.58f;
constexpr float kHeadCentre = 1.66f;
constexpr float kHeadRadius = 0.14f;
constexpr float kRifleHeight = 1.52f;

// The bones of the skinned body, in the order of its bone indices.
enum Bone { kLegs, kUpperBody, kHeadBoneIndex };

GameObject* Child(GameObject& parent, std::string name, const Vector3& worldPosition) {
    GameObject* child = GameObject::Create(std::move(name), &parent.transform());
    child->transform().SetPosition(worldPosition);
    return child;
}

glm::mat4 Part(const Vector3& centre, const Vector3& size) {
    return glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(centre)), glm::vec3(size));
}

// A capsule of that thickness laid from one point to another (a primitive capsule stands two
// units tall along y, its caps included).
glm::mat4 Limb(const Vector3& from, const Vector3& to, float thickness) {
    const glm::vec3 a(from), b(to);
    const glm::vec3 along = b - a;
    const float length = glm::length(along);
    const glm::vec3 up(0, 1, 0), direction = along / length;
    glm::mat4 place = glm::translate(glm::mat4(1.0f), (a + b) * 0.5f);
    const glm::vec3 axis = glm::cross(up, direction);
    if (glm::length(axis) > 1e-5f)
        place = glm::rotate(place, std::acos(glm::clamp(glm::dot(up, direction), -1.0f, 1.0f)),
                            glm::normalize(axis));
    return glm::scale(place, glm::vec3(thickness, (length + thickness) * 0.5f, thickness));
}

// The body as rigid parts, each given upright in the avatar's own space and carried into the
// space of the bone it follows, so that it stands right at the rest pose and turns with it.
std::shared_ptr<const Mesh> SoldierBody(const std::vector<Transform*>& bones,
                                        const Transform& root) {
    struct Piece {
        PrimitiveType shape;
        glm::mat4 place;
        Bone bone;
    };
    // A rifleman's stance: the feet apart and the left one ahead (the rifle points along +z),
    // so the legs part seen from the front and from the side alike; thighs thicker than shins,
    // and boots with their toes forward.
    constexpr float kKnee = 0.50f, kAnkle = 0.10f;
    const Vector3 hips[2] = {{-0.10f, kPelvis - 0.05f, 0.0f}, {0.10f, kPelvis - 0.05f, 0.0f}};
    const Vector3 knees[2] = {{-0.12f, kKnee, 0.11f}, {0.12f, kKnee, -0.09f}};
    const Vector3 ankles[2] = {{-0.15f, kAnkle, 0.22f}, {0.15f, kAnkle, -0.20f}};
    const Piece pieces[] = {
        {PrimitiveType::Capsule, Limb(hips[0], knees[0], 0.20f), kLegs},
        {PrimitiveType::Capsule, Limb(hips[1], knees[1], 0.20f), kLegs},
        {PrimitiveType::Capsule, Limb(knees[0], ankles[0], 0.15f), kLegs},
        {PrimitiveType::Capsule, Limb(knees[1], ankles[1], 0.15f), kLegs},
        {PrimitiveType::Cube, Part({-0.15f, 0.05f, 0.31f}, {0.13f, 0.10f, 0.28f}), kLegs},
        {PrimitiveType::Cube, Part({0.15f, 0.05f, -0.11f}, {0.13f, 0.10f, 0.28f}), kLegs},
        {PrimitiveType::Cube, Part({0, kPelvis, 0}, {0.38f, 0.20f, 0.24f}), kLegs},
        {PrimitiveType::Cube, Part({0, kChest, 0}, {0.42f, 0.50f, 0.24f}), kUpperBody},
        {PrimitiveType::Capsule, Part({-0.20f, 1.32f, 0.18f}, {0.10f, 0.22f, 0.10f}), kUpperBody},
        {PrimitiveType::Capsule, Part({0.20f, 1.32f, 0.18f}, {0.10f, 0.22f, 0.10f}), kUpperBody},
        {PrimitiveType::Cube, Part({0.06f, kRifleHeight, 0.40f}, {0.05f, 0.08f, 1.10f}),
         kUpperBody},
        {PrimitiveType::Cylinder, Part({0.06f, kRifleHeight + 0.08f, 0.30f}, {0.05f, 0.14f, 0.05f}),
         kUpperBody},
        {PrimitiveType::Sphere, Part({0, kHeadCentre, 0}, Vector3::one * (2 * kHeadRadius)),
         kHeadBoneIndex},
    };
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Soldier";
    const glm::mat4 rootToWorld = root.localToWorldMatrix();
    for (const Piece& piece : pieces) {
        glm::mat4 intoBone = glm::inverse(bones[piece.bone]->localToWorldMatrix()) * rootToWorld;
        AppendMesh(*mesh, *PrimitiveMesh(piece.shape), intoBone * piece.place, piece.bone);
    }
    return mesh;
}

void MakeHitbox(GameObject& object) {
    object.tag = std::string(kSoldierTag);
    object.layer = kSoldierLayer;
}

}  // namespace

// The game poses the head with Euler(0, yaw - 90, pitch term), the upper body with the yaw
// turned 30 degrees further for the rifle, and compares the legs' yaw with the head's less 90;
// a level aim gives the pitch term 270.
Vector3 SoldierHeadRestEuler(float facingYaw) {
    return {0, facingYaw - 90.0f, 270.0f};
}
Vector3 SoldierBodyRestEuler(float facingYaw) {
    return {0, facingYaw - 60.0f, 270.0f};
}
Vector3 SoldierLegsRestEuler(float facingYaw) {
    return {0, facingYaw - 180.0f, 0};
}

GameObject* BuildSoldierTemplate() {
    Engine& engine = *Engine::current();
    GameObject* soldier = engine.CreateTemplate("soldiers");
    soldier->AddComponent<AudioSource>();
    soldier->AddComponent<Animator>()->SetBool("flBinocular", true);

    GameObject* legs = Child(*soldier, "Bip001", {0, kPelvis, 0});
    legs->transform().SetEulerAngles(SoldierLegsRestEuler(0));
    GameObject* pelvis = Child(*legs, "Bip001 Pelvis", {0, kPelvis, 0});
    GameObject* spine = Child(*pelvis, "Bip001 Spine", {0, kSpine, 0});
    GameObject* body = Child(*spine, "Bip001 Spine1", {0, kChest, 0});
    body->transform().SetEulerAngles(SoldierBodyRestEuler(0));
    GameObject* neck = Child(*body, "Bip001 Neck", {0, kNeck, 0});
    GameObject* headBone = Child(*neck, "Bip001 Head", {0, kHeadBone, 0});
    headBone->transform().SetEulerAngles(SoldierHeadRestEuler(0));

    GameObject* head = Child(*headBone, "Head", {0, kHeadCentre, 0});
    MakeHitbox(*head);
    head->AddComponent<SphereCollider>()->SetRadius(kHeadRadius);
    // The glint sits on the scope's front lens, in front of the eye.
    GameObject* flare = Child(*head, "BlueStarFlare", {0.06f, kRifleHeight + 0.10f, 0.40f});
    flare->AddComponent<LensFlare>()->color = Color{0.55f, 0.75f, 1.0f, 1.0f};

    // The body collider stands with the legs, from the feet to the shoulders: it turns with
    // the legs' yaw only, so a pitched aim does not tip it over.
    GameObject* bodyBox = Child(*legs, "Body", {0, 0, 0});
    bodyBox->transform().SetRotation(Quaternion::identity);
    MakeHitbox(*bodyBox);
    auto* capsule = bodyBox->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.25f);
    capsule->SetHeight(1.5f);
    capsule->SetCenter({0, 0.75f, 0});

    GameObject* muzzle = Child(*body, "MuzleFlash", {0.06f, kRifleHeight, 0.97f});
    muzzle->AddComponent<ParticleSystem>()->playOnAwake = false;

    GameObject* skin = Child(*soldier, "Soldier_mesh", {0, 0, 0});
    auto* renderer = skin->AddComponent<SkinnedMeshRenderer>();
    std::vector<Transform*> bones = {&legs->transform(), &body->transform(),
                                     &headBone->transform()};
    renderer->sharedMesh = SoldierBody(bones, soldier->transform());
    renderer->bones.assign(bones.begin(), bones.end());
    renderer->material = {"camo_0", Color::white, "GUI/CAMO/camo_0"};  // the default camouflage
    return soldier;
}

GameObject* PlaceSoldier(const GameObject& soldierTemplate, const FiringPosition& position) {
    return Instantiate(&soldierTemplate, {position.x, position.y, position.z},
                       Quaternion::Euler(0, position.yaw, 0));
}

}  // namespace longshot
