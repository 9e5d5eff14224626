#pragma once
// Geometry as plain data, shared by everything that needs the shape of a thing: the colliders
// build their ray-cast trees from it and the renderer draws it, so the ground a player sees is
// the ground a bullet hits. Held as std::shared_ptr<const Mesh> by colliders and renderers;
// once shared it is never changed. Object space: left-handed, x right, y up, z forward.
//
// A triangle's front is the side its normal points to: for corners a, b, c the front normal is
// Cross(b - a, c - a), which seen from the front runs clockwise (the left-handed rule).
#include "platform/math/Vector2.h"
#include "platform/math/Vector3.h"

#include <optional>
#include <string>
#include <vector>

namespace longshot {

struct Mesh {
    std::string name;  // what a dump or a warning calls it ("Terrain Level_00", "Sphere")
    std::vector<Vector3> positions;
    std::vector<Vector3> normals;  // one per position, unit length
    std::vector<Vector2> uvs;      // one per position, texture coordinates (0, 0) bottom-left
    std::vector<int> triangles;    // three indices into positions per triangle
    // For a skinned mesh, one per position: the entry of the renderer's bone list that carries
    // the corner, whose position is then in that bone's own space. Empty for a rigid mesh.
    std::vector<int> boneIndices;

    int triangleCount() const { return static_cast<int>(triangles.size() / 3); }

    // Why the data cannot be drawn or hit, or nothing when it can: no whole triangles, an index
    // outside the positions, a corner or normal that is not finite, or a normal, uv or bone list
    // whose length does not match the positions (normals and uvs may be left empty).
    std::optional<std::string> Problem() const;
};

}  // namespace longshot
