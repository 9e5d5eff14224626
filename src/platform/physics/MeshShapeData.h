#pragma once
// Inside physics: the triangles of a mesh or terrain collider and the BVH built over them,
// shared by every collider made from the same data. Bullet reads the arrays in place, so they
// live here beside the tree.
#include "platform/math/Vector3.h"

#include <btBulletCollisionCommon.h>

#include <memory>
#include <string_view>
#include <vector>

namespace longshot {

struct MeshShapeData {
    std::vector<Vector3> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> arrays;
    std::unique_ptr<btBvhTriangleMeshShape> tree;

    // Null (with a warning naming `what`) for data that cannot make a mesh.
    static std::shared_ptr<const MeshShapeData> Build(std::vector<Vector3> vertices,
                                                      std::vector<int> indices,
                                                      std::string_view what);
    // A shape for one collider: the shared tree with that collider's scale.
    std::unique_ptr<btCollisionShape> ScaledShape(const Vector3& scale) const;
};

}  // namespace longshot
