/*
 * Describes a mesh's arrays to Bullet and builds a BVH over them. Raw pointers run from a scaled
 * shape to the tree, on to the arrays and the mesh data, so this object must outlive the shapes it
 * hands out.
 */
#include "platform/physics/MeshShapeData.h"

#include "platform/log/Log.h"

#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

namespace longshot {

std::shared_ptr<const MeshShapeData> MeshShapeData::Build(std::shared_ptr<const Mesh> mesh,
                                                          std::string_view what) {
    if (!mesh) {
        Debug::LogWarning("{}: no mesh; no collider", what);
        return nullptr;
    }
    if (auto problem = mesh->Problem()) {
        Debug::LogWarning("{}: mesh \"{}\": {}; no collider", what, mesh->name, *problem);
        return nullptr;
    }

    auto data = std::make_shared<MeshShapeData>();
    data->mesh = std::move(mesh);
    // Taken from data because the parameter is empty after the move.
    const Mesh& m = *data->mesh;
    btIndexedMesh arrays;
    arrays.m_numTriangles = m.triangleCount();
    arrays.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(m.triangles.data());
    // Three ints make one triangle, so with 4-byte ints the next one starts 12 bytes on.
    arrays.m_triangleIndexStride = 3 * sizeof(int);
    arrays.m_numVertices = static_cast<int>(m.positions.size());
    arrays.m_vertexBase = reinterpret_cast<const unsigned char*>(m.positions.data());
    arrays.m_vertexStride = sizeof(Vector3);
    arrays.m_indexType = PHY_INTEGER;
    // Positions are floats even if Bullet itself is built for doubles.
    arrays.m_vertexType = PHY_FLOAT;
    data->arrays = std::make_unique<btTriangleIndexVertexArray>();
    // Copies the description, not the vertices or indices behind it.
    data->arrays->addIndexedMesh(arrays, PHY_INTEGER);
    // Quantised AABB compression: a quarter of the memory, the same ray answers.
    data->tree = std::make_unique<btBvhTriangleMeshShape>(data->arrays.get(), true, true);
    return data;
}

// Costs no new tree: the wrapper only points at the shared one.
std::unique_ptr<btCollisionShape> MeshShapeData::ScaledShape(const Vector3& scale) const {
    return std::make_unique<btScaledBvhTriangleMeshShape>(tree.get(),
                                                          btVector3(scale.x, scale.y, scale.z));
}

}  // namespace longshot
