#pragma once
// A static triangle mesh (level geometry) on Bullet's BVH triangle mesh shape. The tree is built
// once per mesh and shared by copies of the object; each collider scales it with its object.
// Both faces of a triangle are hit.
#include "platform/physics/Collider.h"
#include "platform/physics/TriangleMesh.h"

#include <memory>

namespace longshot {

struct MeshShapeData;

class MeshCollider : public Collider {
public:
    // Builds the tree now. A mesh with no triangle, an index out of range or a corner that is not
    // finite is refused with a warning: the collider then takes no part.
    void SetMesh(const TriangleMesh& mesh);
    bool hasMesh() const { return data_ != nullptr; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;

private:
    std::shared_ptr<const MeshShapeData> data_;
};

}  // namespace longshot
