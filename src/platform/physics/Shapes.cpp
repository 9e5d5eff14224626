// The primitive colliders: their dimensions and the Bullet shapes made from them.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"

#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace longshot {

namespace {

float Largest(float a, float b) {
    return std::max(std::fabs(a), std::fabs(b));
}

}  // namespace

void BoxCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void BoxCollider::SetSize(const Vector3& size) {
    size_ = size;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> BoxCollider::BuildShape(const Vector3& scale) {
    Vector3 half = Vector3::Scale(size_, scale) * 0.5f;
    half = {std::fabs(half.x), std::fabs(half.y), std::fabs(half.z)};
    auto box = std::make_unique<btBoxShape>(btVector3(half.x, half.y, half.z));
    // Bullet rounds a box's edges by its margin, kept inside the given extents; thin boxes
    // (walls, boards) need a margin below their thickness.
    float thinnest = std::min({half.x, half.y, half.z});
    if (thinnest < box->getMargin()) box->setMargin(std::max(thinnest, 0.0f));
    return box;
}

void SphereCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void SphereCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> SphereCollider::BuildShape(const Vector3& scale) {
    float largest = std::max(Largest(scale.x, scale.y), std::fabs(scale.z));
    return std::make_unique<btSphereShape>(std::fabs(radius_) * largest);
}

void CapsuleCollider::SetCenter(const Vector3& center) {
    center_ = center;
    ShapeChanged();
}
void CapsuleCollider::SetRadius(float radius) {
    radius_ = radius;
    ShapeChanged();
}
void CapsuleCollider::SetHeight(float height) {
    height_ = height;
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> CapsuleCollider::BuildShape(const Vector3& scale) {
    float radius = std::fabs(radius_) * Largest(scale.x, scale.z);
    float height = std::fabs(height_ * scale.y);
    // Bullet's capsule height is the straight part between the two caps.
    float straight = std::max(height - 2.0f * radius, 0.0f);
    return std::make_unique<btCapsuleShape>(radius, straight);
}

}  // namespace longshot
