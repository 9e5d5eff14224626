/*
 * Validates a height grid and turns it into an indexed mesh with one vertex per sample.
 * TerrainMesh runs Problem() first, since its reads and divisions rely on the sizes and spacings
 * checked there. Vertices are then written row by row, and the triangle pass computes its indices
 * from that same order.
 */
#include "platform/mesh/TerrainMesh.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace longshot {

std::optional<std::string> HeightField::Problem() const {
    // Indices are ints: the grid must stay well within their range.
    constexpr long long kMaxSamples = std::numeric_limits<int>::max() / 8;
    // Widened before multiplying: 70000 x 70000 is 4.9 billion, which would overflow an int.
    long long count = static_cast<long long>(samplesX) * samplesZ;
    if (samplesX < 2 || samplesZ < 2 || count > kMaxSamples)
        return fmt::format("a {} x {} grid cannot make ground", samplesX, samplesZ);
    if (static_cast<long long>(heights.size()) != count)
        return fmt::format("{} heights for a {} x {} grid", heights.size(), samplesX, samplesZ);
    // Written as !(x > 0) so that NaN is rejected too.
    if (!(spacingX > 0) || !(spacingZ > 0) || !std::isfinite(spacingX) || !std::isfinite(spacingZ))
        return std::string("sample spacing must be positive");
    for (float h : heights)
        if (!std::isfinite(h)) return std::string("a height is not finite");
    return std::nullopt;
}

Mesh TerrainMesh(const HeightField& field, std::string name) {
    Mesh mesh;
    mesh.name = std::move(name);
    // The result keeps its name but has no triangles, which Mesh::Problem() reports.
    if (field.Problem()) return mesh;

    const int nx = field.samplesX, nz = field.samplesZ;
    const std::size_t count = static_cast<std::size_t>(nx) * nz;
    mesh.positions.reserve(count);
    mesh.normals.reserve(count);
    mesh.uvs.reserve(count);
    for (int z = 0; z < nz; ++z) {
        for (int x = 0; x < nx; ++x) {
            mesh.positions.emplace_back(x * field.spacingX, field.At(x, z), z * field.spacingZ);
            // The slope across the neighbours (one-sided at the edges).
            int x0 = std::max(x - 1, 0), x1 = std::min(x + 1, nx - 1);
            int z0 = std::max(z - 1, 0), z1 = std::min(z + 1, nz - 1);
            // Divides by the real span, two cells inside and one at an edge: heights 1 and 3
            // across two cells of spacing 2 give 0.5.
            float dx = (field.At(x1, z) - field.At(x0, z)) / ((x1 - x0) * field.spacingX);
            float dz = (field.At(x, z1) - field.At(x, z0)) / ((z1 - z0) * field.spacingZ);
            // A surface y = h(x, z) has the upward normal (-dh/dx, 1, -dh/dz), so flat ground
            // gives (0, 1, 0).
            mesh.normals.push_back(Vector3(-dx, 1.0f, -dz).normalized());
            mesh.uvs.emplace_back(static_cast<float>(x) / (nx - 1),
                                  static_cast<float>(z) / (nz - 1));
        }
    }
    // Two triangles of three indices per cell: a 3 x 3 grid has 4 cells and 24 indices.
    mesh.triangles.reserve(static_cast<std::size_t>(nx - 1) * (nz - 1) * 6);
    for (int z = 0; z + 1 < nz; ++z) {
        for (int x = 0; x + 1 < nx; ++x) {
            // With nx = 4, the cell at x = 1, z = 2 has corner 9, right 10, ahead 13 and diagonal
            // 14.
            int corner = z * nx + x;
            int right = corner + 1, ahead = corner + nx, diagonal = ahead + 1;
            // This corner order makes Cross(b - a, c - a) point to +y; swapping two corners would
            // turn the front face down.
            mesh.triangles.insert(mesh.triangles.end(),
                                  {corner, ahead, diagonal, corner, diagonal, right});
        }
    }
    return mesh;
}

}  // namespace longshot
