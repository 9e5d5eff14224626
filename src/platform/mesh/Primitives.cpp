#include "platform/mesh/Primitives.h"

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

#include <array>
#include <cmath>
#include <mutex>
#include <numbers>
#include <vector>

namespace longshot {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kSegments = 16;  // around the y axis of the round shapes

int AddCorner(Mesh& mesh, const Vector3& position, const Vector3& normal, const Vector2& uv) {
    mesh.positions.push_back(position);
    mesh.normals.push_back(normal);
    mesh.uvs.push_back(uv);
    return static_cast<int>(mesh.positions.size()) - 1;
}

// Adds the triangle with its front on the side its corners' normals point to; one with no
// area (a pole of a round shape) is left out.
void AddTriangle(Mesh& mesh, int a, int b, int c) {
    const auto& p = mesh.positions;
    Vector3 front = Vector3::Cross(p[b] - p[a], p[c] - p[a]);
    if (front.sqrMagnitude() < 1e-14f) return;
    Vector3 outward = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
    if (Vector3::Dot(front, outward) < 0) std::swap(b, c);
    mesh.triangles.insert(mesh.triangles.end(), {a, b, c});
}

// A flat face around `centre` spanned by the half-edges u and v, facing `normal`.
void AddFace(Mesh& mesh, const Vector3& centre, const Vector3& u, const Vector3& v,
             const Vector3& normal) {
    int a = AddCorner(mesh, centre - u - v, normal, {0, 0});
    int b = AddCorner(mesh, centre + u - v, normal, {1, 0});
    int c = AddCorner(mesh, centre + u + v, normal, {1, 1});
    int d = AddCorner(mesh, centre - u + v, normal, {0, 1});
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// A point of a round shape's outline, turned about y: radius and height, the outline's normal
// in (radius, height) and its v texture coordinate.
struct Outline {
    float radius, y, normalR, normalY, v;
};

void AddLathe(Mesh& mesh, const std::vector<Outline>& outline) {
    const int first = static_cast<int>(mesh.positions.size());
    for (const Outline& o : outline) {
        for (int j = 0; j <= kSegments; ++j) {
            float angle = 2.0f * kPi * j / kSegments;
            float s = std::sin(angle), c = std::cos(angle);
            AddCorner(mesh, {o.radius * s, o.y, o.radius * c},
                      Vector3(o.normalR * s, o.normalY, o.normalR * c).normalized(),
                      {static_cast<float>(j) / kSegments, o.v});
        }
    }
    const int row = kSegments + 1;
    for (std::size_t i = 0; i + 1 < outline.size(); ++i) {
        for (int j = 0; j < kSegments; ++j) {
            int a = first + static_cast<int>(i) * row + j;
            int b = a + row, c = b + 1, d = a + 1;
            AddTriangle(mesh, a, c, b);
            AddTriangle(mesh, a, d, c);
        }
    }
}

// Half circles of `rings` steps from the bottom pole to the top one around `centreY`, or a
// quarter of it when only one cap is asked for.
void AddCapOutline(std::vector<Outline>& outline, float radius, float centreY, float fromAngle,
                   float toAngle, int steps, float vFrom, float vTo) {
    for (int k = 0; k <= steps; ++k) {
        float t = static_cast<float>(k) / steps;
        float angle = fromAngle + (toAngle - fromAngle) * t;  // -90 bottom pole .. 90 top pole
        float r = std::cos(angle), y = std::sin(angle);
        outline.push_back({radius * r, centreY + radius * y, r, y, vFrom + (vTo - vFrom) * t});
    }
}

Mesh MakeCube() {
    Mesh mesh;
    mesh.name = "Cube";
    const float h = 0.5f;
    const std::array<Vector3, 6> normals = {Vector3::right, Vector3::left,    Vector3::up,
                                            Vector3::down,  Vector3::forward, Vector3::back};
    for (const Vector3& n : normals) {
        // Two half-edges across the face, perpendicular to its normal.
        Vector3 u = std::fabs(n.y) > 0.5f ? Vector3::right : Vector3::up;
        Vector3 v = Vector3::Cross(n, u);
        AddFace(mesh, n * h, u * h, v * h, n);
    }
    return mesh;
}

Mesh MakeSphere() {
    Mesh mesh;
    mesh.name = "Sphere";
    std::vector<Outline> outline;
    AddCapOutline(outline, 0.5f, 0.0f, -kPi / 2, kPi / 2, 10, 0.0f, 1.0f);
    AddLathe(mesh, outline);
    return mesh;
}

Mesh MakeCapsule() {
    Mesh mesh;
    mesh.name = "Capsule";
    std::vector<Outline> outline;
    AddCapOutline(outline, 0.5f, -0.5f, -kPi / 2, 0.0f, 5, 0.0f, 0.25f);
    AddCapOutline(outline, 0.5f, 0.5f, 0.0f, kPi / 2, 5, 0.75f, 1.0f);
    AddLathe(mesh, outline);
    return mesh;
}

Mesh MakeCylinder() {
    Mesh mesh;
    mesh.name = "Cylinder";
    AddLathe(mesh, {{0.5f, -1.0f, 1, 0, 0}, {0.5f, 1.0f, 1, 0, 1}});
    // Flat caps: a fan around the centre of each end.
    for (float end : {-1.0f, 1.0f}) {
        Vector3 normal{0, end, 0};
        int centre = AddCorner(mesh, {0, end, 0}, normal, {0.5f, 0.5f});
        int first = static_cast<int>(mesh.positions.size());
        for (int j = 0; j <= kSegments; ++j) {
            float angle = 2.0f * kPi * j / kSegments;
            float s = std::sin(angle), c = std::cos(angle);
            AddCorner(mesh, {0.5f * s, end, 0.5f * c}, normal, {0.5f + 0.5f * s, 0.5f + 0.5f * c});
        }
        for (int j = 0; j < kSegments; ++j) AddTriangle(mesh, centre, first + j, first + j + 1);
    }
    return mesh;
}

Mesh MakePlane() {
    Mesh mesh;
    mesh.name = "Plane";
    AddFace(mesh, Vector3::zero, Vector3::right * 5.0f, Vector3::forward * 5.0f, Vector3::up);
    return mesh;
}

Mesh MakeQuad() {
    Mesh mesh;
    mesh.name = "Quad";
    AddFace(mesh, Vector3::zero, Vector3::right * 0.5f, Vector3::up * 0.5f, Vector3::back);
    return mesh;
}

}  // namespace

std::shared_ptr<const Mesh> PrimitiveMesh(PrimitiveType type) {
    static std::once_flag made;
    static std::array<std::shared_ptr<const Mesh>, 6> meshes;
    std::call_once(made, [] {
        meshes = {std::make_shared<const Mesh>(MakeCube()),
                  std::make_shared<const Mesh>(MakeSphere()),
                  std::make_shared<const Mesh>(MakeCapsule()),
                  std::make_shared<const Mesh>(MakeCylinder()),
                  std::make_shared<const Mesh>(MakePlane()),
                  std::make_shared<const Mesh>(MakeQuad())};
    });
    return meshes[static_cast<std::size_t>(type)];
}

void AppendMesh(Mesh& into, const Mesh& part, const glm::mat4& placement, int bone) {
    const int offset = static_cast<int>(into.positions.size());
    const glm::mat3 normalTurn = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (std::size_t i = 0; i < part.positions.size(); ++i) {
        into.positions.push_back(
            Vector3(glm::vec3(placement * glm::vec4(part.positions[i], 1.0f))));
        into.normals.push_back(i < part.normals.size()
                                   ? Vector3(normalTurn * part.normals[i]).normalized()
                                   : Vector3::up);
        into.uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vector2{0, 0});
        if (bone >= 0) into.boneIndices.push_back(bone);
    }
    // A mirroring placement turns the faces inside out: their corners swap to keep the front.
    const bool mirrored = glm::determinant(glm::mat3(placement)) < 0;
    for (std::size_t t = 0; t + 2 < part.triangles.size(); t += 3) {
        int a = part.triangles[t] + offset, b = part.triangles[t + 1] + offset,
            c = part.triangles[t + 2] + offset;
        if (mirrored) std::swap(b, c);
        into.triangles.insert(into.triangles.end(), {a, b, c});
    }
}

}  // namespace longshot
