/*
 * Builds meshes with the primitive, terrain and append functions, plus one by hand, and checks
 * their geometry against numbers worked out beforehand. Two helpers carry the shape checks: one
 * compares the winding of a mesh's triangles with its normals, the other measures its bounding
 * box. The remaining tests feed in broken grids and broken index, normal, uv or bone data, and
 * look for a fragment of the expected text in what Problem() returns.
 */
#include "platform/mesh/Mesh.h"
#include "platform/mesh/Primitives.h"
#include "platform/mesh/TerrainMesh.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <string>

namespace longshot {
namespace {

// Every triangle must face the way its corners' normals point, or the renderer culls the
// outside of a shape and draws its inside.
void ExpectFrontsAgreeWithNormals(const Mesh& mesh) {
    // This has to come first: the loop below indexes positions with the triangle values and relies
    // on Problem() having ruled out stray indices and incomplete triangles. A failed ASSERT leaves
    // only this helper, so the calling test carries on.
    ASSERT_FALSE(mesh.Problem()) << mesh.name << ": " << *mesh.Problem();
    // Problem() accepts a mesh without normals, so their count needs its own check before they are
    // indexed.
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size()) << mesh.name;
    for (std::size_t t = 0; t < mesh.triangles.size(); t += 3) {
        int a = mesh.triangles[t], b = mesh.triangles[t + 1], c = mesh.triangles[t + 2];
        // The order of the corners decides the sign: (0,0,0), (0,1,0), (1,0,0) give (0,0,-1), a
        // front that faces -z. Swapping two corners turns it round.
        Vector3 front = Vector3::Cross(mesh.positions[b] - mesh.positions[a],
                                       mesh.positions[c] - mesh.positions[a]);
        Vector3 normals = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        // Strictly greater than zero, so a triangle without area, whose cross product is zero,
        // fails as well.
        ASSERT_GT(Vector3::Dot(front, normals), 0) << mesh.name << " triangle " << t / 3;
    }
}

struct Bounds {
    Vector3 min, max;
};
// Needs at least one position. The box starts at the first corner rather than at zero, which would
// wrongly pull the origin into the box of a mesh lying away from it.
Bounds BoundsOf(const Mesh& mesh) {
    Bounds b{mesh.positions[0], mesh.positions[0]};
    for (const Vector3& p : mesh.positions) {
        b.min = {std::min(b.min.x, p.x), std::min(b.min.y, p.y), std::min(b.min.z, p.z)};
        b.max = {std::max(b.max.x, p.x), std::max(b.max.y, p.y), std::max(b.max.z, p.z)};
    }
    return b;
}

struct PrimitiveCase {
    PrimitiveType type;
    const char* name;
    Vector3 halfExtent;  // the shape spans -halfExtent .. halfExtent
};

TEST(PrimitiveMesh, UnitSizesAndOutwardFronts) {
    const PrimitiveCase cases[] = {
        {PrimitiveType::Cube, "Cube", {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Sphere, "Sphere", {0.5f, 0.5f, 0.5f}},
        {PrimitiveType::Capsule, "Capsule", {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Cylinder, "Cylinder", {0.5f, 1.0f, 0.5f}},
        {PrimitiveType::Plane, "Plane", {5.0f, 0.0f, 5.0f}},
        {PrimitiveType::Quad, "Quad", {0.5f, 0.5f, 0.0f}},
    };
    for (const PrimitiveCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = PrimitiveMesh(c.type);
        ASSERT_NE(mesh, nullptr);
        EXPECT_EQ(mesh->name, c.name);
        // Compares the pointers, not the contents: a second request must return the same mesh
        // object.
        EXPECT_EQ(mesh, PrimitiveMesh(c.type)) << "one shared mesh per shape";
        ExpectFrontsAgreeWithNormals(*mesh);
        EXPECT_EQ(mesh->uvs.size(), mesh->positions.size());
        Bounds b = BoundsOf(*mesh);
        for (int axis = 0; axis < 3; ++axis) {
            // Both ends are checked, so a shape of the right size but off centre fails. A half
            // extent of 0, as for the plane's y, demands that the shape is flat there.
            EXPECT_NEAR(b.max[axis], c.halfExtent[axis], 1e-5f) << "axis " << axis;
            EXPECT_NEAR(b.min[axis], -c.halfExtent[axis], 1e-5f) << "axis " << axis;
        }
    }
    // The quad faces a camera looking along +z.
    EXPECT_EQ(PrimitiveMesh(PrimitiveType::Quad)->normals[0], Vector3::back);
}

TEST(TerrainMesh, FollowsTheGridAndFacesUp) {
    HeightField slope{3, 2, 10, 5, {0, 5, 10, 0, 5, 10}};  // rising 1 in 2 along x
    Mesh mesh = TerrainMesh(slope, "Terrain Test");
    ExpectFrontsAgreeWithNormals(mesh);
    // 3 x 2 grid points enclose 2 x 1 cells, and each cell is split into two triangles.
    EXPECT_EQ(mesh.triangleCount(), 4);
    // Points run along x first, so index 5 is column 2 of row 1: x = 2 * 10, z = 1 * 5, and the
    // height is the last one, 10.
    EXPECT_EQ(mesh.positions[5], Vector3(20, 10, 5));
    EXPECT_EQ(mesh.uvs[5], Vector2(1, 1));
    // The ground rises 5 over a spacing of 10, a slope of 0.5, so the upward normal leans back
    // along x by that amount.
    Vector3 expected = Vector3(-0.5f, 1, 0).normalized();
    for (const Vector3& n : mesh.normals) EXPECT_NEAR(Vector3::Dot(n, expected), 1, 1e-5f);
}

TEST(TerrainMesh, GridsThatCannotMakeGroundNameTheirProblem) {
    const struct {
        HeightField field;
        const char* problem;
    } cases[] = {
        {{1, 3, 1, 1, {0, 0, 0}}, "grid cannot make ground"},
        {{3, 3, 1, 1, {0, 0, 0}}, "3 heights for a 3 x 3 grid"},
        {{2, 2, 0, 1, {0, 0, 0, 0}}, "spacing must be positive"},
        {{2, 2, 1, 1, {0, 0, 0, std::numeric_limits<float>::quiet_NaN()}}, "not finite"},
    };
    for (const auto& c : cases) {
        auto problem = c.field.Problem();
        ASSERT_TRUE(problem) << c.problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
        // The builder answers a bad grid with an empty mesh, so a caller can test for that without
        // asking for the problem first.
        EXPECT_TRUE(TerrainMesh(c.field, "bad").positions.empty());
    }
}

TEST(Mesh, ProblemsOfHandMadeData) {
    Mesh good;
    good.positions = {{0, 0, 0}, {0, 1, 0}, {1, 0, 0}};
    good.triangles = {0, 1, 2};
    EXPECT_FALSE(good.Problem()) << "normals and uvs may be left out";
    const struct {
        const char* problem;
        void (*spoil)(Mesh&);
    } cases[] = {
        {"do not make whole triangles", [](Mesh& m) { m.triangles.pop_back(); }},
        {"index 3 is outside", [](Mesh& m) { m.triangles[2] = 3; }},
        {"position is not finite", [](Mesh& m) { m.positions[1].y = INFINITY; }},
        {"2 normals for 3 positions",
         [](Mesh& m) {
             m.normals = {Vector3::up, Vector3::up};
         }},
        {"1 uvs for 3 positions",
         [](Mesh& m) {
             m.uvs = {{0, 0}};
         }},
        {"bone indices for 3", [](Mesh& m) { m.boneIndices = {0}; }},
        {"bone index -1",
         [](Mesh& m) {
             m.boneIndices = {0, -1, 0};
         }},
    };
    for (const auto& c : cases) {
        // A fresh copy for each case keeps the flaws apart; otherwise the first one would still be
        // there to be reported in later cases.
        Mesh spoilt = good;
        c.spoil(spoilt);
        auto problem = spoilt.Problem();
        ASSERT_TRUE(problem) << c.problem;
        EXPECT_NE(problem->find(c.problem), std::string::npos) << *problem;
    }
}

TEST(AppendMesh, PlacesPartsOnTheirBonesAndKeepsFrontsThroughAMirror) {
    Mesh body;
    body.name = "Body";
    AppendMesh(body, *PrimitiveMesh(PrimitiveType::Cube),
               glm::translate(glm::mat4(1.0f), glm::vec3(0, 2, 0)), 0);
    // Taken between the two appends, so it is also the index of the sphere's first corner, where
    // the bone changes from 0 to 2.
    const std::size_t cubeCorners = body.positions.size();
    // A mirrored, stretched sphere: its faces must still point out, its normals stay unit.
    AppendMesh(body, *PrimitiveMesh(PrimitiveType::Sphere),
               glm::scale(glm::mat4(1.0f), glm::vec3(-1, 3, 1)), 2);
    ExpectFrontsAgreeWithNormals(body);
    ASSERT_EQ(body.boneIndices.size(), body.positions.size());
    EXPECT_EQ(body.boneIndices.front(), 0);
    EXPECT_EQ(body.boneIndices[cubeCorners], 2);
    // The cube reaches 2 + 0.5 and the stretched sphere only 3 * 0.5 = 1.5, so the top belongs to
    // the cube.
    EXPECT_EQ(BoundsOf(body).max.y, 2.5f);
    for (const Vector3& n : body.normals) EXPECT_NEAR(n.magnitude(), 1, 1e-5f);
}

}  // namespace
}  // namespace longshot
