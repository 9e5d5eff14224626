#pragma once
// The base of the colliders: a shape that follows its object's transform (position, rotation,
// world scale) and takes part in ray casts only while the collider is enabled and its object
// active in the hierarchy. The shape joins its engine's world in OnEnable and leaves it in
// OnDisable; moves are picked up before the next query through Transform::hasChanged.
// Main thread only.
#include "platform/engine/Component.h"
#include "platform/math/Vector3.h"

#include <cstddef>
#include <memory>
#include <string>

class btCollisionObject;
class btCollisionShape;

namespace longshot {

class PhysicsWorld;

class Collider : public Component {
public:
    Collider();
    // A copy (Instantiate) has the same dimensions and builds its own Bullet object.
    Collider(const Collider& other);
    ~Collider() override;

    // Its object's name and tag, as the hit reports them.
    const std::string& name() const;
    const std::string& tag() const;

    // Whether ray casts can see it now (it could also be waiting for its next sync).
    bool inWorld() const { return world_ != nullptr; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // The shape in the object's own axes with the object's world scale applied, centred where
    // shapeOffset() says; null when the collider's data make no shape (it is then left out).
    virtual std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) = 0;
    // Where the shape sits in the object's own (scaled) space.
    virtual Vector3 shapeOffset() const { return Vector3::zero; }
    // The dimensions changed: the shape is built again before the next query.
    void ShapeChanged() { shapeDirty_ = true; }

private:
    friend class PhysicsWorld;
    // Brings the Bullet object in line with the transform, and the shape with the dimensions and
    // the scale. Returns whether the collider now has a shape.
    bool Sync();
    bool needsSync() const;

    std::unique_ptr<btCollisionObject> body_;
    std::unique_ptr<btCollisionShape> shape_;
    PhysicsWorld* world_ = nullptr;
    std::size_t worldIndex_ = 0;  // place in the world's list, for removal in constant time
    bool inBroadphase_ = false;   // has a shape and sits in Bullet's world
    Vector3 builtScale_;
    bool shapeDirty_ = true;
};

}  // namespace longshot
