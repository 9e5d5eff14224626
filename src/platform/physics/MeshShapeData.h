#pragma once
// Inside physics: the BVH that Bullet builds over a mesh asset's triangles, shared by every
// collider made from the same data. Bullet reads the positions and indices in place, so the
// shape holds the mesh it was built from.
#include "platform/mesh/Mesh.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <string_view>

namespace longshot {

struct MeshShapeData {
    std::shared_ptr<const Mesh> mesh;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> tree;

    // Null (with a warning naming `what`) for a mesh with a Problem.
    static std::shared_ptr<const MeshShapeData> Build(std::shared_ptr<const Mesh> mesh,
                                                      std::string_view what);
    // A shape for one collider: the shared tree with that collider's scale.
    std::unique_ptr<btCollisionShape> ScaledShape(const Vector3& scale) const;
};

}  // namespace longshot
