#pragma once
// Triangles for a static mesh collider: corner positions in the object's own space and three
// indices per triangle.
#include "platform/math/Vector3.h"

#include <vector>

namespace longshot {

struct TriangleMesh {
    std::vector<Vector3> vertices;
    std::vector<int> triangles;  // three indices into vertices per triangle
};

}  // namespace longshot
