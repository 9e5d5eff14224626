/*
 * Checks a mesh's lists against each other and returns a message for the first fault found. Index
 * checks come first, then finite values, then list lengths and bone signs, so a mesh with several
 * faults reports just one.
 */
#include "platform/mesh/Mesh.h"

#include <fmt/format.h>

#include <cmath>

namespace longshot {
namespace {

bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

std::optional<std::string> Mesh::Problem() const {
    // Zero is divisible by three, so an empty list needs its own test.
    if (triangles.empty() || triangles.size() % 3 != 0)
        return fmt::format("{} indices do not make whole triangles", triangles.size());
    for (int index : triangles)
        if (index < 0 || static_cast<std::size_t>(index) >= positions.size())
            return fmt::format("index {} is outside its {} positions", index, positions.size());
    for (const Vector3& p : positions)
        if (!Finite(p)) return std::string("a position is not finite");
    for (const Vector3& n : normals)
        if (!Finite(n)) return std::string("a normal is not finite");
    // An empty list counts as absent and passes.
    auto matches = [&](std::size_t count) { return count == 0 || count == positions.size(); };
    if (!matches(normals.size()))
        return fmt::format("{} normals for {} positions", normals.size(), positions.size());
    if (!matches(uvs.size()))
        return fmt::format("{} uvs for {} positions", uvs.size(), positions.size());
    if (!matches(boneIndices.size()))
        return fmt::format("{} bone indices for {} positions", boneIndices.size(),
                           positions.size());
    // Only the sign can be checked here, as the mesh does not hold the bone list that sets the
    // upper limit.
    for (int bone : boneIndices)
        if (bone < 0) return fmt::format("bone index {} is negative", bone);
    return std::nullopt;
}

}  // namespace longshot
