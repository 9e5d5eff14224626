#include "platform/physics/MeshShapeData.h"

#include "platform/log/Log.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include <cmath>

namespace longshot {

std::shared_ptr<const MeshShapeData> MeshShapeData::Build(std::vector<Vector3> vertices,
                                                          std::vector<int> indices,
                                                          std::string_view what) {
    if (indices.empty() || indices.size() % 3 != 0) {
        Debug::LogWarning("{}: {} indices do not make whole triangles; no collider", what,
                          indices.size());
        return nullptr;
    }
    for (int index : indices) {
        if (index < 0 || static_cast<std::size_t>(index) >= vertices.size()) {
            Debug::LogWarning("{}: index {} is outside its {} vertices; no collider", what, index,
                              vertices.size());
            return nullptr;
        }
    }
    for (const Vector3& v : vertices) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) {
            Debug::LogWarning("{}: a vertex is not finite; no collider", what);
            return nullptr;
        }
    }

    auto data = std::make_shared<MeshShapeData>();
    data->vertices = std::move(vertices);
    data->indices = std::move(indices);
    btIndexedMesh mesh;
    mesh.m_numTriangles = static_cast<int>(data->indices.size() / 3);
    mesh.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(data->indices.data());
    mesh.m_triangleIndexStride = 3 * sizeof(int);
    mesh.m_numVertices = static_cast<int>(data->vertices.size());
    mesh.m_vertexBase = reinterpret_cast<const unsigned char*>(data->vertices.data());
    mesh.m_vertexStride = sizeof(Vector3);
    mesh.m_indexType = PHY_INTEGER;
    mesh.m_vertexType = PHY_FLOAT;
    data->arrays = std::make_unique<btTriangleIndexVertexArray>();
    data->arrays->addIndexedMesh(mesh, PHY_INTEGER);
    // Quantised AABB compression: a quarter of the memory, the same ray answers.
    data->tree = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true, true);
    return data;
}

std::unique_ptr<btCollisionShape> MeshShapeData::ScaledShape(const Vector3& scale) const {
    return std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(),
                                                          btVector3(scale.x, scale.y, scale.z));
}

}  // namespace longshot
