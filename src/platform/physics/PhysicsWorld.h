#pragma once
// One engine's collision world (Bullet's btCollisionWorld over a btDbvtBroadphase; collision
// only, no dynamics). It exists while colliders of that engine take part: made when the first
// joins, gone when the last leaves, so every engine (tests make many) has its own and none
// outlives its engine. Main thread only.
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

namespace longshot {

class Collider;
class Engine;

class PhysicsWorld {
public:
    // The engine's world, or null when no collider of it takes part.
    static PhysicsWorld* Find(const Engine& engine);

    // The nearest collider on the layers in layerMask crossed by the segment from `from` to `to`.
    // Colliders that moved or changed since the last query are brought up to date first.
    std::optional<RaycastHit> Cast(const Vector3& from, const Vector3& to, int layerMask);

    std::size_t colliderCount() const { return colliders_.size(); }

    ~PhysicsWorld();

private:
    friend class Collider;
    struct Bullet;

    PhysicsWorld();
    static void Join(Collider& collider);
    static void Leave(Collider& collider);
    void SyncChanged();

    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
};

} // namespace longshot
