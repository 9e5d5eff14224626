#pragma once
// Helpers that put colliders into the current engine for the ray tests.
#include "platform/engine/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"

#include <string>

namespace longshot::test {

inline GameObject* Sphere(std::string name, Vector3 at, float radius, int layer = 0) {
    GameObject* object = GameObject::Create(std::move(name));
    object->layer = layer;
    object->transform().SetPosition(at);
    object->AddComponent<SphereCollider>()->SetRadius(radius);
    return object;
}

inline GameObject* Box(std::string name, Vector3 at, Vector3 size, int layer = 0) {
    GameObject* object = GameObject::Create(std::move(name));
    object->layer = layer;
    object->transform().SetPosition(at);
    object->AddComponent<BoxCollider>()->SetSize(size);
    return object;
}

// A soldier-sized capsule standing with its foot at `foot`.
inline GameObject* Capsule(std::string name, Vector3 foot, int layer = 0) {
    GameObject* object = GameObject::Create(std::move(name));
    object->layer = layer;
    object->transform().SetPosition(foot);
    auto* capsule = object->AddComponent<CapsuleCollider>();
    capsule->SetRadius(0.4f);
    capsule->SetHeight(1.8f);
    capsule->SetCenter({0, 0.9f, 0});
    return object;
}

// Flat ground at height y over the square [-half, half] in x and z.
inline GameObject* FlatGround(std::string name, float y, float half, int samples = 9) {
    GameObject* object = GameObject::Create(std::move(name));
    object->transform().SetPosition({-half, y, -half});
    HeightField field;
    field.samplesX = field.samplesZ = samples;
    field.spacingX = field.spacingZ = 2 * half / (samples - 1);
    field.heights.assign(static_cast<std::size_t>(samples) * samples, 0.0f);
    object->AddComponent<TerrainCollider>()->SetHeightField(field);
    return object;
}

}  // namespace longshot::test
