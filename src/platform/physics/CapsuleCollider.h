#pragma once
// A capsule along the object's y axis (a standing soldier). height is the whole length, caps
// included; a height below twice the radius gives a sphere. The radius scales with the larger
// of the x and z scales, the height with y.
#include "platform/physics/Collider.h"

namespace longshot {

class CapsuleCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 shapeOffset() const override { return center_; }

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
};

}  // namespace longshot
