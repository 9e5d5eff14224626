#pragma once
// Ground from a grid of heights (TerrainMesh.h): the object's origin is the corner sample (0, 0);
// samples run along +x and +z. It is held as a BVH triangle mesh (two triangles a cell):
// Bullet's height field without its accelerator walks every cell under a long ray, even past
// the hit, which the range meter's every-frame unlimited ray cannot afford. The ground's mesh
// asset (sharedMesh) is what the renderer draws.
#include "platform/mesh/TerrainMesh.h"
#include "platform/physics/MeshCollider.h"

namespace longshot {

class TerrainCollider : public MeshCollider {
public:
    // Builds the mesh and the tree now. A grid with a Problem is refused with a warning.
    void SetHeightField(const HeightField& field);
    bool hasHeightField() const { return hasMesh(); }
};

}  // namespace longshot
