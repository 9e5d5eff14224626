#pragma once
// A static triangle mesh (level geometry) on Bullet's BVH triangle mesh shape, built from a mesh
// asset: the same data the renderer draws. The tree is built once per mesh and shared by copies
// of the object; each collider scales it with its object. Both faces of a triangle are hit.
#include "platform/mesh/Mesh.h"
#include "platform/physics/Collider.h"

#include <memory>

namespace longshot {

struct MeshShapeData;

class MeshCollider : public Collider {
public:
    // Builds the tree now. A mesh with a Problem (Mesh.h) is refused with a warning: the
    // collider then takes no part.
    void SetSharedMesh(std::shared_ptr<const Mesh> mesh);
    // The same for a mesh of the collider's own.
    void SetMesh(Mesh mesh);
    bool hasMesh() const { return data_ != nullptr; }
    // The mesh the tree was built from; null while there is none.
    std::shared_ptr<const Mesh> sharedMesh() const;
    // The built tree with its mesh, to be handed to another collider of the same ground (a later
    // load of the level) instead of building it again: nothing changes it once built, so any
    // number of colliders read it at once. Null while there is none.
    std::shared_ptr<const MeshShapeData> sharedShape() const { return data_; }
    void SetSharedShape(std::shared_ptr<const MeshShapeData> shape);

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;

private:
    std::shared_ptr<const MeshShapeData> data_;
};

}  // namespace longshot
