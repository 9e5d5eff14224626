#include "scenes/LevelTerrain.h"

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/mesh/Primitives.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace longshot {
namespace {

constexpr int kSamples = 257;          // per side: 256 cells, as the shot-trace benchmark's ground
constexpr float kMargin = 60.0f;       // ground beyond the outermost position
constexpr float kRimHeight = 25.0f;    // the hills round the edge
constexpr float kHollowRadius = 3.0f;  // around a position, the field sinks to its ground
constexpr float kHollowRun = 4.0f;     // and rises back over this much
constexpr float kPedestalRadius = 0.9f;
constexpr float kPedestalFooting = 1.0f;  // sunk below the lowest field around it

float Smoothstep(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The open field: low rolling ground that never rises into a line of fire between positions.
float Field(float x, float z) {
    return 0.6f * std::sin(x / 23.0f) * std::cos(z / 17.0f) + 0.3f * std::sin((x + z) / 41.0f);
}

}  // namespace

LevelGround LevelGroundOf(const LevelLayout& layout) {
    float reach = 0;
    for (const FiringPosition& p : layout.positions)
        reach = std::max({reach, std::fabs(p.x), std::fabs(p.z)});
    const float half = reach + kMargin;

    LevelGround ground;
    ground.origin = {-half, 0, -half};
    HeightField& f = ground.field;
    f.samplesX = f.samplesZ = kSamples;
    f.spacingX = f.spacingZ = 2 * half / (kSamples - 1);
    f.heights.reserve(static_cast<std::size_t>(kSamples) * kSamples);
    for (int iz = 0; iz < kSamples; ++iz) {
        for (int ix = 0; ix < kSamples; ++ix) {
            const float x = -half + ix * f.spacingX, z = -half + iz * f.spacingZ;
            float h = Field(x, z);
            // The rim rises over the last part of the margin.
            float edge = std::max(std::fabs(x), std::fabs(z));
            h += kRimHeight * Smoothstep((edge - (half - kMargin * 0.6f)) / (kMargin * 0.6f));
            // No field above a position's ground near it: it sinks into a hollow there.
            for (const FiringPosition& p : layout.positions) {
                if (h <= p.y) continue;
                float d = std::hypot(x - p.x, z - p.z);
                float w = 1.0f - Smoothstep((d - kHollowRadius) / kHollowRun);
                if (w > 0) h -= (h - p.y) * w;
            }
            f.heights.push_back(h);
        }
    }
    return ground;
}

Mesh LevelGroundMesh(const LevelLayout& layout, const LevelGround& ground) {
    Mesh mesh = TerrainMesh(ground.field, "Terrain " + layout.level);
    const Mesh& rock = *PrimitiveMesh(PrimitiveType::Cylinder);  // 2 high, 1 across
    for (const FiringPosition& p : layout.positions) {
        // The hollow has brought the field down to the position's ground where it stood higher;
        // where the field lies lower, the pedestal carries the soldier up from below it.
        const float bottom = std::min(Field(p.x, p.z), p.y) - kPedestalFooting;
        const float height = p.y - bottom;
        const glm::vec3 centre =
            glm::vec3(p.x, bottom + height / 2, p.z) - glm::vec3(ground.origin);
        glm::mat4 place = glm::translate(glm::mat4(1.0f), centre);
        place = glm::scale(place, glm::vec3(2 * kPedestalRadius, height / 2, 2 * kPedestalRadius));
        AppendMesh(mesh, rock, place);
    }
    return mesh;
}

GameObject* BuildTerrain(const LevelLayout& layout) {
    const LevelGround ground = LevelGroundOf(layout);
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform().SetPosition(ground.origin);
    auto* collider = terrain->AddComponent<MeshCollider>();
    collider->SetMesh(LevelGroundMesh(layout, ground));
    terrain->AddComponent<MeshFilter>()->sharedMesh = collider->sharedMesh();
    terrain->AddComponent<MeshRenderer>()->material = {"Ground", Color{0.42f, 0.47f, 0.30f, 1.0f},
                                                       ""};
    return terrain;
}

}  // namespace longshot
