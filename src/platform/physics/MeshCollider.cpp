/*
 * Keeps a shared triangle tree for the collider; setters swap it and mark the shape dirty, leaving
 * the rebuild to the next query.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/MeshShapeData.h"

#include <fmt/format.h>

namespace longshot {

// A refused mesh leaves data_ null, so the previous mesh is dropped too.
void MeshCollider::SetSharedMesh(std::shared_ptr<const Mesh> mesh) {
    data_ = MeshShapeData::Build(std::move(mesh), fmt::format("MeshCollider on \"{}\"", name()));
    ShapeChanged();
}

void MeshCollider::SetSharedShape(std::shared_ptr<const MeshShapeData> shape) {
    data_ = std::move(shape);
    ShapeChanged();
}

void MeshCollider::SetMesh(Mesh mesh) {
    SetSharedMesh(std::make_shared<const Mesh>(std::move(mesh)));
}

std::shared_ptr<const Mesh> MeshCollider::sharedMesh() const {
    return data_ ? data_->mesh : nullptr;
}

// A scale change only rewraps the shared tree; null keeps the collider out of ray casts.
std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    return data_ ? data_->ScaledShape(scale) : nullptr;
}

}  // namespace longshot
