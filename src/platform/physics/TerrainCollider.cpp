#include "platform/physics/TerrainCollider.h"

#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/physics/MeshShapeData.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>

namespace longshot {

void TerrainCollider::SetHeightField(const HeightField& field) {
    data_ = nullptr;
    ShapeChanged();
    std::string what = fmt::format("TerrainCollider on \"{}\"", name());
    // Indices are ints: the grid must stay well within their range.
    constexpr long long kMaxSamples = std::numeric_limits<int>::max() / 8;
    long long count = static_cast<long long>(field.samplesX) * field.samplesZ;
    if (field.samplesX < 2 || field.samplesZ < 2 || count > kMaxSamples) {
        Debug::LogWarning("{}: a {} x {} grid cannot make ground; no collider", what,
                          field.samplesX, field.samplesZ);
        return;
    }
    if (static_cast<long long>(field.heights.size()) != count) {
        Debug::LogWarning("{}: {} heights for a {} x {} grid; no collider", what,
                          field.heights.size(), field.samplesX, field.samplesZ);
        return;
    }
    if (!(field.spacingX > 0) || !(field.spacingZ > 0) || !std::isfinite(field.spacingX) ||
        !std::isfinite(field.spacingZ)) {
        Debug::LogWarning("{}: sample spacing must be positive; no collider", what);
        return;
    }

    std::vector<Vector3> vertices;
    vertices.reserve(static_cast<std::size_t>(count));
    for (int z = 0; z < field.samplesZ; ++z)
        for (int x = 0; x < field.samplesX; ++x)
            vertices.emplace_back(x * field.spacingX,
                                  field.heights[static_cast<std::size_t>(z) * field.samplesX + x],
                                  z * field.spacingZ);
    std::vector<int> indices;
    indices.reserve(static_cast<std::size_t>(field.samplesX - 1) * (field.samplesZ - 1) * 6);
    for (int z = 0; z + 1 < field.samplesZ; ++z) {
        for (int x = 0; x + 1 < field.samplesX; ++x) {
            int corner = z * field.samplesX + x;
            int right = corner + 1, ahead = corner + field.samplesX, diagonal = ahead + 1;
            indices.insert(indices.end(), {corner, ahead, diagonal, corner, diagonal, right});
        }
    }
    data_ = MeshShapeData::Build(std::move(vertices), std::move(indices), what);
}

std::unique_ptr<btCollisionShape> TerrainCollider::BuildShape(const Vector3& scale) {
    return data_ ? data_->ScaledShape(scale) : nullptr;
}

}  // namespace longshot
