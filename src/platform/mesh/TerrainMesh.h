#pragma once
// Ground from a grid of heights, as a mesh: two triangles a cell, facing up. The mesh's origin
// is the corner sample (0, 0); samples run along +x and +z.
#include "platform/mesh/Mesh.h"

#include <optional>
#include <string>
#include <vector>

namespace longshot {

struct HeightField {
    int samplesX = 0;       // columns along x, at least 2
    int samplesZ = 0;       // rows along z, at least 2
    float spacingX = 1.0f;  // distance between neighbouring samples along x
    float spacingZ = 1.0f;  // and along z
    std::vector<float>
        heights;  // samplesX * samplesZ, row by row from z = 0, in the object's units

    // The height at a sample; the caller keeps x and z within the grid.
    float At(int x, int z) const { return heights[static_cast<std::size_t>(z) * samplesX + x]; }
    // Why the grid cannot make ground, or nothing: too few or too many samples, a height count
    // that does not match, a spacing that is not positive or a height that is not finite.
    std::optional<std::string> Problem() const;
};

// The ground of a grid without a Problem (an empty mesh otherwise). Normals follow the slope
// between neighbouring samples; the uvs run 0..1 over the whole grid.
Mesh TerrainMesh(const HeightField& field, std::string name);

}  // namespace longshot
