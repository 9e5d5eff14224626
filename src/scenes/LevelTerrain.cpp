#include "scenes/LevelTerrain.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/physics/TerrainCollider.h"

namespace longshot {
namespace {

constexpr int kSamples = 257;         // per side: 256 cells, as the shot-trace benchmark's ground
constexpr float kMargin = 60.0f;      // ground beyond the outermost position
constexpr float kPadRadius = 3.0f;    // flat at the position's own height
constexpr float kMinSlopeRun = 8.0f;  // the slope from a pad down to the field, at least
constexpr float kRimHeight = 25.0f;   // the hills round the edge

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
            // Each position's pad: its own height within the pad, easing into the field.
            for (const FiringPosition& p : layout.positions) {
                float d = std::hypot(x - p.x, z - p.z);
                float run = std::max(kMinSlopeRun, 2.0f * std::fabs(p.y - h));
                float w = 1.0f - Smoothstep((d - kPadRadius) / run);
                if (w > 0) h = h + (p.y - h) * w;
            }
            f.heights.push_back(h);
        }
    }
    return ground;
}

GameObject* BuildTerrain(const LevelLayout& layout) {
    LevelGround ground = LevelGroundOf(layout);
    GameObject* terrain = GameObject::Create("Terrain");
    terrain->transform().SetPosition(ground.origin);
    auto* collider = terrain->AddComponent<TerrainCollider>();
    collider->SetHeightField(ground.field);
    terrain->AddComponent<MeshFilter>()->sharedMesh = collider->sharedMesh();
    terrain->AddComponent<MeshRenderer>()->material = {"Ground", Color{0.42f, 0.47f, 0.30f, 1.0f},
                                                        ""};
    return terrain;
}

}  // namespace longshot
