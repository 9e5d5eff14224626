/*
 * Ties one Bullet object to each collider and keeps it in line with the object's transform.
 * Enabling only joins the world's list; PhysicsWorld then calls needsSync and Sync before a query,
 * and that is where shapes are built and placed.
 */
#include "platform/physics/Collider.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/physics/PhysicsWorld.h"

#include <btBulletCollisionCommon.h>

namespace longshot {

Collider::Collider() : body_(std::make_unique<btCollisionObject>()) {
    body_->setUserPointer(this);
    body_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
}

// Shape and world membership are not copied: the copy starts dirty and outside any world. The user
// pointer must name the copy, since ray hits are traced back to their collider through it.
Collider::Collider(const Collider& other)
    : Component(other), body_(std::make_unique<btCollisionObject>()) {
    body_->setUserPointer(this);
    body_->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
}

// The world holds raw pointers to the collider and its body, so both must be withdrawn before
// body_ is freed.
Collider::~Collider() {
    PhysicsWorld::Leave(*this);
}

const std::string& Collider::name() const {
    return gameObject().name;
}
const std::string& Collider::tag() const {
    return gameObject().tag;
}

void Collider::OnEnable() {
    PhysicsWorld::Join(*this);
}
void Collider::OnDisable() {
    PhysicsWorld::Leave(*this);
}

bool Collider::needsSync() const {
    return shapeDirty_ || transform().hasChanged();
}

bool Collider::Sync() {
    const Transform& t = transform();
    Vector3 scale = t.lossyScale();
    // Moving or turning alone keeps the built shape.
    if (shapeDirty_ || scale != builtScale_) {
        // Bullet keeps a pointer to the shape: swap it in before the old one goes.
        std::unique_ptr<btCollisionShape> shape = BuildShape(scale);
        body_->setCollisionShape(shape.get());
        shape_ = std::move(shape);
        builtScale_ = scale;
        shapeDirty_ = false;
    }
    if (!shape_) return false;
    Quaternion rotation = t.rotation();
    // The offset is in unscaled units: with center (0,1,0), scale 2, no rotation and position
    // (5,0,0), the shape sits at (5,2,0).
    Vector3 offset = Vector3::Scale(shapeOffset(), scale);
    Vector3 origin = t.position() + rotation * offset;
    body_->setWorldTransform(
        btTransform(btQuaternion(rotation.x, rotation.y, rotation.z, rotation.w),
                    btVector3(origin.x, origin.y, origin.z)));
    return true;
}

}  // namespace longshot
