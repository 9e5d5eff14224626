#pragma once
// Ground from a grid of heights. The object's origin is the corner sample (0, 0); samples run
// along +x and +z. It is held as a BVH triangle mesh (two triangles a cell): Bullet's height
// field without its accelerator walks every cell under a long ray, even past the hit, which
// the range meter's every-frame unlimited ray cannot afford.
#include "platform/physics/Collider.h"

#include <memory>
#include <vector>

namespace longshot {

struct MeshShapeData;

struct HeightField {
    int samplesX = 0;       // columns along x, at least 2
    int samplesZ = 0;       // rows along z, at least 2
    float spacingX = 1.0f;  // distance between neighbouring samples along x
    float spacingZ = 1.0f;  // and along z
    std::vector<float>
        heights;  // samplesX * samplesZ, row by row from z = 0, in the object's units
};

class TerrainCollider : public Collider {
public:
    // Builds the tree now. A grid with too few samples, a height count that does not match, a
    // spacing that is not positive or a height that is not finite is refused with a warning.
    void SetHeightField(const HeightField& field);
    bool hasHeightField() const { return data_ != nullptr; }

protected:
    std::unique_ptr<btCollisionShape> BuildShape(const Vector3& scale) override;

private:
    std::shared_ptr<const MeshShapeData> data_;
};

}  // namespace longshot
