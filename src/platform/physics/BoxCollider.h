#pragma once
// An oriented box: center and size in the object's own space, scaled with the object.
#include "platform/physics/Collider.h"

namespace longshot {

class BoxCollider : public Collider {
public:
    const Vector3& center() const { return center_; }
    void SetCenter(const Vector3& center);
    const Vector3& size() const { return size_; }
    void SetSize(const Vector3& size);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;
    Vector3 shapeOffset() const override { return center_; }

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace longshot
