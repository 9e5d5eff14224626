/*
 * Generates the built-in shapes as vertex and index arrays and keeps one shared copy of each.
 * PrimitiveMesh looks in its table and, on the first request for a type, has Make choose the
 * shape's function and dimensions. Those functions append to a Builder, vertices first and then
 * triangles that name them by index. Sphere, capsule and the cylinder's side come from one routine
 * fed with different profiles; the cylinder's ends are appended to its finished side.
 */
#include "platform/render/PrimitiveMeshes.h"

#include <cmath>
#include <functional>
#include <numbers>

namespace longshot {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

struct Builder {
    DrawMeshData data;

    // Keeps the three arrays in step, one entry in each per vertex. The index is taken before the
    // append: with 75 position floats stored, the new vertex is number 25.
    std::uint32_t Vertex(float x, float y, float z, float nx, float ny, float nz, float u,
                         float v) {
        const auto index = static_cast<std::uint32_t>(data.positions.size() / 3);
        data.positions.insert(data.positions.end(), {x, y, z});
        data.normals.insert(data.normals.end(), {nx, ny, nz});
        data.uvs.insert(data.uvs.end(), {u, v});
        return index;
    }
    void Triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        data.indices.insert(data.indices.end(), {a, b, c});
    }
    void QuadIndices(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        Triangle(a, b, c);
        Triangle(a, c, d);
    }
};

// A unit cube about the origin. Faces share no vertices: each corner is stored once per face that
// meets there, 24 in all, so every face keeps its own flat normal.
DrawMeshData Cube() {
    Builder b;
    // Each face: its normal and two axes spanning it.
    const float faces[6][9] = {
        {1, 0, 0, 0, 0, 1, 0, 1, 0},   {-1, 0, 0, 0, 0, -1, 0, 1, 0},
        {0, 1, 0, 1, 0, 0, 0, 0, 1},   {0, -1, 0, 1, 0, 0, 0, 0, -1},
        {0, 0, 1, -1, 0, 0, 0, 1, 0},  {0, 0, -1, 1, 0, 0, 0, 1, 0},
    };
    for (const auto& f : faces) {
        std::uint32_t corner[4];
        const float su[4] = {-1, 1, 1, -1}, sv[4] = {-1, -1, 1, 1};
        for (int i = 0; i < 4; ++i) {
            // Half the normal reaches the face, and half of each axis goes to the corner: the
            // first face's corner 0 is (0.5, -0.5, -0.5).
            const float x = 0.5f * (f[0] + su[i] * f[3] + sv[i] * f[6]);
            const float y = 0.5f * (f[1] + su[i] * f[4] + sv[i] * f[7]);
            const float z = 0.5f * (f[2] + su[i] * f[5] + sv[i] * f[8]);
            corner[i] = b.Vertex(x, y, z, f[0], f[1], f[2], (su[i] + 1) / 2, (sv[i] + 1) / 2);
        }
        b.QuadIndices(corner[0], corner[1], corner[2], corner[3]);
    }
    // A member of a local is not moved implicitly on return, so without std::move the arrays would
    // be copied.
    return std::move(b.data);
}

// A surface of revolution about y: radius(t) and height(t) for t from 0 (bottom) to 1 (top).
DrawMeshData Revolve(int rings, int segments, const std::function<float(float)>& radius,
                     const std::function<float(float)>& height) {
    Builder b;
    for (int r = 0; r <= rings; ++r) {
        const float t = static_cast<float>(r) / rings;
        const float rad = radius(t), y = height(t);
        // The normal from the profile's slope.
        const float dt = 1e-3f;
        // Clamping keeps the samples inside the profile, so the slope is one-sided at t = 0 and t
        // = 1.
        const float t0 = std::max(0.0f, t - dt), t1 = std::min(1.0f, t + dt);
        const float dr = radius(t1) - radius(t0), dy = height(t1) - height(t0);
        float nx = dy, ny = -dr;
        const float len = std::sqrt(nx * nx + ny * ny);
        // A profile that stands still here has no slope; its normal stays zero instead of dividing
        // by zero.
        if (len > 0) nx /= len, ny /= len;
        // The last column repeats the first one's position with u = 1, so the texture does not run
        // backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            const float a = 2 * kPi * static_cast<float>(s) / segments;
            const float c = std::cos(a), sn = std::sin(a);
            b.Vertex(rad * c, y, rad * sn, nx * c, ny, nx * sn, static_cast<float>(s) / segments,
                     t);
        }
    }
    const auto row = static_cast<std::uint32_t>(segments + 1);
    for (std::uint32_t r = 0; r < static_cast<std::uint32_t>(rings); ++r)
        for (std::uint32_t s = 0; s < static_cast<std::uint32_t>(segments); ++s) {
            // With 24 segments a row has 25 vertices: r = 1, s = 2 gives a = 27 and c = 52.
            const std::uint32_t a = r * row + s, c = a + row;
            b.QuadIndices(a, a + 1, c + 1, c);
        }
    return std::move(b.data);
}

// Appends a disc to an existing mesh. It makes its own rim vertices because the side's normals
// point outwards, not along y. After a 50-vertex side the centre is 50, the rim 51 to 75, and the
// last triangle 50, 74, 75.
void Cap(DrawMeshData& data, float y, float radius, float ny, int segments) {
    Builder b{std::move(data)};
    const std::uint32_t centre = b.Vertex(0, y, 0, 0, ny, 0, 0.5f, 0.5f);
    for (int s = 0; s <= segments; ++s) {
        const float a = 2 * kPi * static_cast<float>(s) / segments;
        b.Vertex(radius * std::cos(a), y, radius * std::sin(a), 0, ny, 0, 0.5f + 0.5f * std::cos(a),
                 0.5f + 0.5f * std::sin(a));
    }
    for (int s = 0; s < segments; ++s)
        b.Triangle(centre, centre + 1 + static_cast<std::uint32_t>(s),
                   centre + 2 + static_cast<std::uint32_t>(s));
    data = std::move(b.data);
}

// A flat grid centred on the origin, facing up. `cells` must be positive, as it divides; 10 gives
// 121 vertices.
DrawMeshData Plane(float size, int cells) {
    Builder b;
    for (int z = 0; z <= cells; ++z)
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(z) / cells;
            b.Vertex((u - 0.5f) * size, 0, (v - 0.5f) * size, 0, 1, 0, u, v);
        }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z)
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = z * row + x;
            b.QuadIndices(a, a + row, a + row + 1, a + 1);
        }
    return std::move(b.data);
}

DrawMeshData Quad() {
    Builder b;
    // Arguments may be evaluated in any order, but each Vertex call returns its own index, so the
    // corners still connect correctly.
    b.QuadIndices(b.Vertex(-0.5f, -0.5f, 0, 0, 0, -1, 0, 0), b.Vertex(-0.5f, 0.5f, 0, 0, 0, -1, 0, 1),
                  b.Vertex(0.5f, 0.5f, 0, 0, 0, -1, 1, 1), b.Vertex(0.5f, -0.5f, 0, 0, 0, -1, 1, 0));
    return std::move(b.data);
}

std::shared_ptr<const DrawMeshData> Make(PrimitiveType type) {
    constexpr int kSegments = 24;
    switch (type) {
        case PrimitiveType::Cube:
            return std::make_shared<DrawMeshData>(Cube());
        case PrimitiveType::Sphere:
            return std::make_shared<DrawMeshData>(Revolve(
                12, kSegments, [](float t) { return 0.5f * std::sin(kPi * t); },
                [](float t) { return -0.5f * std::cos(kPi * t); }));
        case PrimitiveType::Capsule:
            // Half-spheres of radius 0.5 at both ends of a 1-unit cylinder.
            return std::make_shared<DrawMeshData>(Revolve(
                16, kSegments,
                [](float t) {
                    // The factor 2 stretches a quarter of t over a quarter circle: t = 0.125 gives
                    // radius 0.354 at height -0.854. With 16 rings, rows 4 and 12 fall exactly on
                    // the joins.
                    if (t < 0.25f) return 0.5f * std::sin(kPi * t * 2);
                    if (t > 0.75f) return 0.5f * std::sin(kPi * (1 - t) * 2);
                    return 0.5f;
                },
                [](float t) {
                    if (t < 0.25f) return -0.5f - 0.5f * std::cos(kPi * t * 2);
                    if (t > 0.75f) return 0.5f + 0.5f * std::cos(kPi * (1 - t) * 2);
                    return (t - 0.5f) * 2;
                }));
        case PrimitiveType::Cylinder: {
            DrawMeshData data = Revolve(
                1, kSegments, [](float) { return 0.5f; }, [](float t) { return t * 2 - 1; });
            Cap(data, 1, 0.5f, 1, kSegments);
            Cap(data, -1, 0.5f, -1, kSegments);
            return std::make_shared<DrawMeshData>(std::move(data));
        }
        case PrimitiveType::Plane:
            return std::make_shared<DrawMeshData>(Plane(10, 10));
        case PrimitiveType::Quad:
            return std::make_shared<DrawMeshData>(Quad());
    }
    // Reached only by a value outside the cases; the caller gets an empty mesh, not null.
    return std::make_shared<DrawMeshData>();
}

}  // namespace

std::shared_ptr<const DrawMeshData> PrimitiveMesh(PrimitiveType type) {
    // Indexed by the enumerator's value, which must lie in 0 to 5; a further type needs a larger
    // array as well as a case in Make.
    static std::shared_ptr<const DrawMeshData> made[6];
    auto& slot = made[static_cast<int>(type)];
    if (!slot) slot = Make(type);
    return slot;
}

}  // namespace longshot
