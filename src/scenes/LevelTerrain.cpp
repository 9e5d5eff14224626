#include "scenes/LevelTerrain.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"

namespace longshot {
namespace {

// Per side: 96 cells. The field and the rim are smooth over tens of units, so a finer grid adds
// triangles the window pays for in every frame (through the binoculars nearly all the ground is
// in view) and shows nothing more; what needs detail near a position is its stand, a mesh of its
// own appended to the same asset.
constexpr int kSamples = 97;
constexpr float kMargin = 60.0f;       // ground beyond the outermost position
constexpr float kRimHeight = 25.0f;    // the hills round the edge
constexpr float kHollowRadius = 3.0f;  // around a position, the field sinks to its ground
constexpr float kHollowRun = 4.0f;     // and rises back over this much
// The stand: a knoll with a flat top of this radius, falling steeply from its edge and
// flaring out into the field, its spread (base radius beyond the top per unit of height)
// as wide as the lines of sight past it allow, within these bounds.
constexpr float kStandTopRadius = 0.85f;
constexpr float kStandWidestSpread = 1.6f;
constexpr float kStandNarrowestSpread = 0.05f;
constexpr float kSightClearance = 0.25f;  // kept between a line of sight and a stand
constexpr int kStandSides = 14;
constexpr int kStandRings = 6;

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
            // No field above a position's ground near it: it sinks into a hollow there, wide
            // enough that the grid's cells round the position lie in it.
            const float hollow = std::max(kHollowRadius, 1.5f * f.spacingX);
            const float run = std::max(kHollowRun, 2.0f * f.spacingX);
            for (const FiringPosition& p : layout.positions) {
                if (h <= p.y) continue;
                float d = std::hypot(x - p.x, z - p.z);
                float w = 1.0f - Smoothstep((d - hollow) / run);
                if (w > 0) h -= (h - p.y) * w;
            }
            f.heights.push_back(h);
        }
    }
    return ground;
}

namespace {

struct Sight {
    Vector3 from, to;
};

// Every line a duel needs: from each position's placed camera to every other soldier's head.
std::vector<Sight> LinesOfSight(const LevelLayout& layout) {
    std::vector<Sight> lines;
    for (const FiringPosition& a : layout.positions)
        for (const FiringPosition& b : layout.positions)
            if (&a != &b)
                lines.push_back({{a.x, a.y + kPlacedCameraHeight, a.z}, {b.x, b.y + kHeadHeight, b.z}});
    return lines;
}

// How far the stand of height `height` under `p` may spread before its (straight) flank meets a
// line of sight: at horizontal distance d beyond the top's edge the flank stands d / spread
// below the top, and must stay clear below every line that passes there.
float StandSpread(const FiringPosition& p, float height, const std::vector<Sight>& lines) {
    float spread = kStandWidestSpread;
    constexpr int kSteps = 96;
    for (const Sight& line : lines)
        for (int i = 0; i <= kSteps; ++i) {
            const Vector3 at = Vector3::Lerp(line.from, line.to, static_cast<float>(i) / kSteps);
            const float beyond = std::hypot(at.x - p.x, at.z - p.z) - kStandTopRadius;
            const float below = p.y - (at.y - kSightClearance);
            if (beyond <= 0 || below <= 0 || beyond >= spread * height) continue;
            spread = std::min(spread, beyond / below);
        }
    return std::max(spread, kStandNarrowestSpread);
}

// The knoll a soldier stands on: a flat top at the position's ground, a flank that falls
// steeply from its edge and flattens as it flares into the field (each ring lower than the
// straight line from the top's edge to the foot, so it keeps the clearance StandSpread found),
// its outline roughened per position so the stands do not look turned on a lathe.
void AppendStand(Mesh& mesh, const FiringPosition& p, float bottom, float spread,
                 const Vector3& origin, unsigned seed) {
    const float height = p.y - bottom;
    const float reach = spread * height;
    const int first = static_cast<int>(mesh.positions.size());
    auto rough = [&seed] {
        seed = seed * 1664525u + 1013904223u;
        return static_cast<float>(seed >> 8) / 16777216.0f;
    };
    std::vector<float> outline(kStandSides);
    for (float& r : outline) r = 0.82f + 0.18f * rough();  // only ever inside the clear cone
    const Vector3 centre{p.x - origin.x, 0, p.z - origin.z};
    mesh.positions.push_back({centre.x, p.y - origin.y, centre.z});
    for (int ring = 0; ring <= kStandRings; ++ring) {
        const float t = static_cast<float>(ring) / kStandRings;
        const float fall = 1.0f - (1.0f - t) * (1.0f - t);
        for (int side = 0; side < kStandSides; ++side) {
            const float angle = 6.2831853f * side / kStandSides;
            const float radius = (kStandTopRadius + reach * t) * (ring == 0 ? 1.0f : outline[side]);
            mesh.positions.push_back({centre.x + radius * std::cos(angle),
                                      p.y - height * fall - origin.y,
                                      centre.z + radius * std::sin(angle)});
        }
    }
    auto corner = [&](int ring, int side) { return first + 1 + ring * kStandSides + side % kStandSides; };
    auto triangle = [&](int a, int b, int c) {
        // Fronts face up and out, as the grid's do.
        const Vector3 n = Vector3::Cross(mesh.positions[b] - mesh.positions[a],
                                         mesh.positions[c] - mesh.positions[a]);
        const Vector3 out = (mesh.positions[a] + mesh.positions[b] + mesh.positions[c]) / 3.0f -
                            mesh.positions[first] + Vector3::up * height;
        if (Vector3::Dot(n, out) < 0) std::swap(b, c);
        mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
    };
    for (int side = 0; side < kStandSides; ++side) {
        triangle(first, corner(0, side), corner(0, side + 1));
        for (int ring = 0; ring < kStandRings; ++ring) {
            triangle(corner(ring, side), corner(ring + 1, side), corner(ring + 1, side + 1));
            triangle(corner(ring, side), corner(ring + 1, side + 1), corner(ring, side + 1));
        }
    }
    // Smooth normals: each corner the sum of its triangles' faces.
    const int last = static_cast<int>(mesh.positions.size());
    std::vector<Vector3> sums(static_cast<std::size_t>(last - first), Vector3::zero);
    const std::size_t ownTriangles = static_cast<std::size_t>(kStandSides) * (1 + 2 * kStandRings) * 3;
    for (std::size_t i = mesh.triangles.size() - ownTriangles; i < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        const Vector3 n = Vector3::Cross(mesh.positions[b] - mesh.positions[a],
                                         mesh.positions[c] - mesh.positions[a]);
        for (int k : {a, b, c}) sums[static_cast<std::size_t>(k - first)] += n;
    }
    for (const Vector3& n : sums) {
        mesh.normals.push_back(n.magnitude() > 0 ? n.normalized() : Vector3::up);
        mesh.uvs.push_back({0, 0});
    }
}

}  // namespace

Mesh LevelGroundMesh(const LevelLayout& layout, const LevelGround& ground) {
    Mesh mesh = TerrainMesh(ground.field, "Terrain " + layout.level);
    const std::vector<Sight> lines = LinesOfSight(layout);
    unsigned seed = 7;
    for (const FiringPosition& p : layout.positions) {
        // The hollow has brought the field down to the position's ground where it stood higher;
        // where the field lies lower, the stand carries the soldier up from below it, its foot
        // sunk deep enough that the field covers it all round.
        const float low = std::min(Field(p.x, p.z), p.y) - 1.0f;
        const float spread = StandSpread(p, p.y - low, lines);
        const float bottom = low - 0.05f * spread * (p.y - low);
        AppendStand(mesh, p, bottom, StandSpread(p, p.y - bottom, lines), ground.origin, seed += 7919);
    }
    return mesh;
}

namespace {

bool SameLayout(const LevelLayout& a, const LevelLayout& b) {
    auto same = [](const FiringPosition& p, const FiringPosition& q) {
        return p.x == q.x && p.y == q.y && p.z == q.z && p.yaw == q.yaw;
    };
    return a.level == b.level && a.eyeHeight == b.eyeHeight &&
           std::equal(a.positions.begin(), a.positions.end(), b.positions.begin(),
                      b.positions.end(), same);
}

// The ground of a level as it was last built: where it lies and its collision tree with the mesh
// it was built from. Every match switch loads the same level again, and building the tree was
// most of the load, so it is built once a layout and kept for the program's life (one ground a
// level name: a changed layout replaces it).
struct BuiltGround {
    LevelLayout layout;
    Vector3 origin;
    std::shared_ptr<const MeshShapeData> shape;
};

std::mutex groundsLock;
std::map<std::string, BuiltGround, std::less<>> grounds;

}  // namespace

GameObject* BuildTerrain(const LevelLayout& layout) {
    GameObject* terrain = GameObject::Create("Terrain");
    auto* collider = terrain->AddComponent<MeshCollider>();
    {
        std::lock_guard lock(groundsLock);
        auto found = grounds.find(layout.level);
        if (found != grounds.end() && SameLayout(found->second.layout, layout)) {
            terrain->transform().SetPosition(found->second.origin);
            collider->SetSharedShape(found->second.shape);
        } else {
            const LevelGround ground = LevelGroundOf(layout);
            terrain->transform().SetPosition(ground.origin);
            collider->SetMesh(LevelGroundMesh(layout, ground));
            // A ground that made no tree (a mesh with a problem) is not kept: it says so again.
            if (collider->hasMesh())
                grounds.insert_or_assign(layout.level,
                                         BuiltGround{layout, ground.origin, collider->sharedShape()});
        }
    }
    terrain->AddComponent<MeshFilter>()->sharedMesh = collider->sharedMesh();
    terrain->AddComponent<MeshRenderer>()->material = {"Ground", Color{0.42f, 0.47f, 0.30f, 1.0f},
                                                       ""};
    return terrain;
}

}  // namespace longshot
