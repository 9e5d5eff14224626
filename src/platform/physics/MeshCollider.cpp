#include "platform/physics/MeshCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/physics/MeshShapeData.h"

#include <fmt/format.h>

namespace longshot {

void MeshCollider::SetMesh(const TriangleMesh& mesh) {
    data_ = MeshShapeData::Build(mesh.vertices, mesh.triangles,
                                 fmt::format("MeshCollider on \"{}\"", name()));
    ShapeChanged();
}

std::unique_ptr<btCollisionShape> MeshCollider::BuildShape(const Vector3& scale) {
    return data_ ? data_->ScaledShape(scale) : nullptr;
}

}  // namespace longshot
