#pragma once
// A sphere: center in the object's own space; the radius scales with the largest axis of the
// object's world scale, so it stays a sphere.
#include "platform/physics/Collider.h"

namespace longshot {

class SphereCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 shapeOffset() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace longshot
