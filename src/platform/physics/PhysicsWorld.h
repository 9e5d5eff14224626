#pragma once
// One engine's collision world (Bullet's btCollisionWorld over a btDbvtBroadphase; collision
// only, no dynamics): a service of the engine (Engine::Service), so every engine (tests make
// many) has its own, made on first use and gone after the engine's last object. Main thread only.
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
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld& Of(Engine& engine);

    // The nearest collider on the layers in layerMask crossed by the segment from `from` to `to`.
    // Colliders that moved or changed since the last query are brought up to date first.
    std::optional<RaycastHit> Cast(const Vector3& from, const Vector3& to, int layerMask);

    // Colliders taking part now.
    std::size_t colliderCount() const { return colliders_.size(); }

private:
    friend class Collider;
    struct Bullet;

    static void Join(Collider& collider);
    static void Leave(Collider& collider);
    void SyncChanged();

    std::unique_ptr<Bullet> bullet_;
    std::vector<Collider*> colliders_;
};

}  // namespace longshot
