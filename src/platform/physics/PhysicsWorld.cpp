#include "platform/physics/PhysicsWorld.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"

#include <btBulletCollisionCommon.h>

namespace longshot {

namespace {

// Nothing here asks Bullet for contacts, so its contact and algorithm pools can stay tiny
// (the defaults take megabytes per world, and tests make many engines).
btDefaultCollisionConstructionInfo QueriesOnly() {
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 1;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 1;
    return info;
}

}  // namespace

struct PhysicsWorld::Bullet {
    btDefaultCollisionConfiguration configuration{QueriesOnly()};
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btCollisionWorld world{&dispatcher, &broadphase, &configuration};
};

namespace {

// Bullet's nearest-hit callback, filtered by the colliders' object layers.
struct LayerFilteredClosest : btCollisionWorld::ClosestRayResultCallback {
    LayerFilteredClosest(const btVector3& from, const btVector3& to, int layerMask)
        : ClosestRayResultCallback(from, to), layerMask(layerMask) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        auto* collider = static_cast<const Collider*>(object->getUserPointer());
        int layer = collider->gameObject().layer;
        if (layer < 0 || layer > 31) return false;
        return (layerMask & (1 << layer)) != 0;
    }

    int layerMask;
};

btVector3 ToBullet(const Vector3& v) {
    return {v.x, v.y, v.z};
}
Vector3 FromBullet(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

}  // namespace

PhysicsWorld::PhysicsWorld() : bullet_(std::make_unique<Bullet>()) {}

PhysicsWorld::~PhysicsWorld() = default;

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
    return engine.Service<PhysicsWorld>();
}

void PhysicsWorld::Join(Collider& collider) {
    if (collider.world_) return;
    PhysicsWorld& world = Of(collider.gameObject().engine());
    collider.world_ = &world;
    collider.worldIndex_ = world.colliders_.size();
    world.colliders_.push_back(&collider);
    // Synced (and put into Bullet's world) at the next query, once a builder has set its size.
    collider.shapeDirty_ = true;
}

void PhysicsWorld::Leave(Collider& collider) {
    PhysicsWorld* world = collider.world_;
    if (!world) return;
    if (collider.inBroadphase_) {
        world->bullet_->world.removeCollisionObject(collider.body_.get());
        collider.inBroadphase_ = false;
    }
    Collider* last = world->colliders_.back();
    world->colliders_[collider.worldIndex_] = last;
    last->worldIndex_ = collider.worldIndex_;
    world->colliders_.pop_back();
    collider.world_ = nullptr;
}

void PhysicsWorld::SyncChanged() {
    bool anyMoved = false;
    btCollisionWorld& world = bullet_->world;
    for (Collider* collider : colliders_) {
        if (!collider->needsSync()) continue;
        anyMoved = true;
        bool hadShape = collider->inBroadphase_;
        bool hasShape = collider->Sync();
        if (hasShape && !hadShape) {
            // Static group with an empty mask: the broadphase never pairs our objects, as
            // nothing here asks for contacts; ray callbacks filter by layer themselves.
            world.addCollisionObject(collider->body_.get(), btBroadphaseProxy::StaticFilter, 0);
        } else if (!hasShape && hadShape) {
            world.removeCollisionObject(collider->body_.get());
        } else if (hasShape) {
            world.updateSingleAabb(collider->body_.get());
        }
        collider->inBroadphase_ = hasShape;
    }
    // Cleared only after the loop: two colliders may share one transform.
    if (anyMoved)
        for (Collider* collider : colliders_) collider->transform().SetHasChanged(false);
}

std::optional<RaycastHit> PhysicsWorld::Cast(const Vector3& from, const Vector3& to,
                                             int layerMask) {
    SyncChanged();
    btVector3 btFrom = ToBullet(from), btTo = ToBullet(to);
    LayerFilteredClosest callback(btFrom, btTo, layerMask);
    bullet_->world.rayTest(btFrom, btTo, callback);
    if (!callback.hasHit()) return std::nullopt;
    RaycastHit hit;
    hit.point = FromBullet(callback.m_hitPointWorld);
    hit.normal = FromBullet(callback.m_hitNormalWorld.normalized());
    hit.distance = callback.m_closestHitFraction * Vector3::Distance(from, to);
    hit.collider = static_cast<Collider*>(callback.m_collisionObject->getUserPointer());
    return hit;
}

}  // namespace longshot
