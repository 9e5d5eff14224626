// Colliders following their objects: moves, parents, scale, activation, copies, and the meshes.
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/physics/MeshCollider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/TestScene.h"

#include <gtest/gtest.h>

namespace longshot {
namespace {

using namespace test;

// The distance at which a ray from `origin` along +z first hits, or -1.
float HitAlongZ(Vector3 origin, int mask = Physics::AllLayers) {
    // The direction has length 1, so the distance is in world units. Real hits are never negative,
    // which keeps -1 free to mean a miss.
    auto hit = Physics::Raycast(Ray(origin, Vector3::forward), 1000, mask);
    return hit ? hit->distance : -1.0f;
}

class ColliderTest : public ::testing::Test {
protected:
    Engine engine;
};

// No engine step runs in this test, so a query must already see moves made just before it.
TEST_F(ColliderTest, AMovedObjectIsHitAtItsNewPlaceWithoutAFrame) {
    GameObject* ball = Sphere("Ball", {0, 0, 10}, 1);
    EXPECT_NEAR(HitAlongZ({0, 0, 0}), 9, 1e-3);
    ball->transform().SetPosition({20, 0, 30});
    EXPECT_EQ(HitAlongZ({0, 0, 0}), -1);
    // The ball's centre is at z = 30 and its radius is 1, so its near side is at 29.
    EXPECT_NEAR(HitAlongZ({20, 0, 0}), 29, 1e-3);
    ball->transform().Translate({0, 0, -10}, Space::World);
    EXPECT_NEAR(HitAlongZ({20, 0, 0}), 19, 1e-3);
}

TEST_F(ColliderTest, ChildCollidersFollowTheirParentsMoveTurnAndScale) {
    GameObject* soldier = GameObject::Create("Soldier");
    GameObject* head = Box("Head", {0, 0, 0}, {1, 1, 1});
    head->transform().SetParent(&soldier->transform());
    head->transform().SetLocalPosition({0, 0, 2});  // two units ahead of the soldier
    // The head's centre is at z = 2 and its near face at 1.5, which is 11.5 from a start at -10.
    EXPECT_NEAR(HitAlongZ({0, 0, -10}), 11.5f, 1e-3);

    soldier->transform().SetPosition({5, 0, 0});
    EXPECT_EQ(HitAlongZ({0, 0, -10}), -1);
    EXPECT_NEAR(HitAlongZ({5, 0, -10}), 11.5f, 1e-3);

    // A right turn of 90 degrees puts the head at +x of the soldier.
    soldier->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    // The head now stands at x = 5 + 2 = 7 and z = 0, so its near face is at -0.5.
    EXPECT_NEAR(HitAlongZ({7, 0, -10}), 9.5f, 1e-3);

    soldier->transform().SetLocalScale({2, 2, 2});  // the head doubles and moves to +4 in x
    // The parent's scale acts on both the offset and the size: x = 5 + 2 * 2 = 9, and a half size
    // of 1 puts the face at z = -1.
    EXPECT_NEAR(HitAlongZ({9, 0, -10}), 9.0f, 1e-3);
}

TEST_F(ColliderTest, OnlyEnabledCollidersOnActiveObjectsTakePart) {
    GameObject* parent = GameObject::Create("Parent");
    GameObject* ball = Sphere("Ball", {0, 0, 10}, 1);
    ball->transform().SetParent(&parent->transform());
    auto* collider = ball->GetComponent<SphereCollider>();

    // Only the parent is switched off; the child's collider must leave the world with it and
    // return with it.
    parent->SetActive(false);
    EXPECT_FALSE(collider->inWorld());
    EXPECT_EQ(HitAlongZ({0, 0, 0}), -1);
    EXPECT_EQ(PhysicsWorld::Of(engine).colliderCount(), 0u);
    parent->SetActive(true);
    EXPECT_NEAR(HitAlongZ({0, 0, 0}), 9, 1e-3);

    collider->SetEnabled(false);
    EXPECT_EQ(HitAlongZ({0, 0, 0}), -1);
    // The move happens while the collider is disabled, so enabling it must pick up the current
    // position, not the one it left with: 20 - 1 = 19.
    ball->transform().SetPosition({0, 0, 20});  // moved while out of the world
    collider->SetEnabled(true);
    EXPECT_NEAR(HitAlongZ({0, 0, 0}), 19, 1e-3);

    Destroy(ball);
    // The step follows Destroy so that the removal has been carried out before the ray is cast.
    engine.Step(0.016f);
    EXPECT_EQ(HitAlongZ({0, 0, 0}), -1);
}

TEST_F(ColliderTest, DimensionsSetAfterCreationAreUsed) {
    GameObject* wall = Box("Wall", {0, 0, 10}, {1, 1, 1});
    EXPECT_NEAR(HitAlongZ({0, 0, 0}), 9.5f, 1e-3);
    auto* box = wall->GetComponent<BoxCollider>();
    box->SetSize({1, 1, 4});
    // The depth of 4 reaches 2 either side of z = 10, so the face moves to 8. The centre set next
    // shifts it by another -2, to 6.
    EXPECT_NEAR(HitAlongZ({0, 0, 0}), 8, 1e-3);
    box->SetCenter({0, 0, -2});
    EXPECT_NEAR(HitAlongZ({0, 0, 0}), 6, 1e-3);
    // A thin board keeps its thickness: Bullet's margin must not fatten it.
    box->SetSize({4, 4, 0.01f});
    box->SetCenter({});
    // Half of 0.01 in front of z = 10. The tolerance is smaller than that half thickness, so a
    // board fattened by 0.01 or flattened to nothing would fail.
    EXPECT_NEAR(HitAlongZ({0, 0, 0}), 9.995f, 1e-3);
}

TEST_F(ColliderTest, CopiesOfATemplateHaveTheirOwnColliders) {
    GameObject* templ = engine.CreateTemplate("Soldier");
    auto* body = templ->AddComponent<CapsuleCollider>();
    // Set on the template before it is copied; both copies must carry the radius, which puts their
    // near sides at z = -0.5.
    body->SetRadius(0.5f);
    EXPECT_EQ(HitAlongZ({0, 0, -10}), -1) << "a template takes no part";

    Instantiate(templ, {0, 0, 0}, Quaternion::identity);
    Instantiate(templ, {3, 0, 0}, Quaternion::identity);
    EXPECT_NEAR(HitAlongZ({0, 0, -10}), 9.5f, 1e-3);
    EXPECT_NEAR(HitAlongZ({3, 0, -10}), 9.5f, 1e-3);
}

TEST_F(ColliderTest, MeshColliderHitsBothFacesOfItsTriangles) {
    GameObject* object = GameObject::Create("Wall");
    object->transform().SetPosition({0, 0, 10});
    Mesh quad;
    quad.positions = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
    // Two triangles share the diagonal from corner 0 to corner 2, and both are wound the same way.
    quad.triangles = {0, 1, 2, 0, 2, 3};
    object->AddComponent<MeshCollider>()->SetMesh(quad);
    EXPECT_NEAR(HitAlongZ({0.5f, 0.5f, 0}), 10, 1e-3);
    EXPECT_EQ(HitAlongZ({1.5f, 0, 0}), -1);
    // From z = 20 looking back, the ray meets the other face of the same triangles, again at a
    // distance of 10.
    auto back = Physics::Raycast(Ray({0, 0, 20}, Vector3::back));
    ASSERT_TRUE(back);
    EXPECT_NEAR(back->distance, 10, 1e-3);

    object->transform().SetLocalScale({2, 2, 2});
    // The same x that missed above now hits, because the scale widens the half width from 1 to 2.
    EXPECT_NEAR(HitAlongZ({1.5f, 0, 0}), 10, 1e-3);

    // The copy shares the built tree and stands where it was placed.
    Instantiate(object, {10, 0, 5}, Quaternion::identity);
    EXPECT_NEAR(HitAlongZ({10, 0, 0}), 5, 1e-3);
}

TEST_F(ColliderTest, TerrainFollowsItsHeights) {
    GameObject* object = GameObject::Create("Terrain");
    HeightField hill{3, 3, 10, 10, {0, 0, 0, 0, 8, 0, 0, 0, 0}};  // a peak of 8 in the middle
    auto* terrain = object->AddComponent<TerrainCollider>();
    terrain->SetHeightField(hill);
    // The mesh asset a renderer draws is the one the rays hit.
    ASSERT_NE(terrain->sharedMesh(), nullptr);
    // Index 4 is the middle of the 3 x 3 grid: column 1, row 1, at a spacing of 10.
    EXPECT_EQ(terrain->sharedMesh()->positions[4], Vector3(10, 8, 10));
    auto hit = Physics::Raycast(Ray({10, 20, 10}, Vector3::down));
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 12, 1e-3);
    // This point lies on the grid line between heights 0 and 8, so the surface there is 4
    // whichever way the cells are cut into triangles.
    hit = Physics::Raycast(Ray({5, 20, 10}, Vector3::down));  // halfway down the slope
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->point.y, 4, 1e-3);
}

TEST_F(ColliderTest, BadMeshOrTerrainDataIsRefusedWithAWarning) {
    // The log memory is shared, so older entries are cleared first; a leftover warning could
    // otherwise satisfy the check at the end.
    Logging::Memory().Clear();
    GameObject* object = GameObject::Create("Broken");
    auto* mesh = object->AddComponent<MeshCollider>();
    Mesh outside;
    outside.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    // Index 3 is one past the last of the three positions.
    outside.triangles = {0, 1, 3};
    mesh->SetMesh(outside);
    EXPECT_FALSE(mesh->hasMesh());
    Mesh partTriangle;
    partTriangle.positions = {{0, 0, 0}, {1, 0, 0}};
    partTriangle.triangles = {0, 1};
    mesh->SetMesh(partTriangle);
    EXPECT_FALSE(mesh->hasMesh());
    // Null is a permitted argument and leaves the collider without a mesh.
    mesh->SetSharedMesh(nullptr);
    EXPECT_FALSE(mesh->hasMesh());

    auto* terrain = object->AddComponent<TerrainCollider>();
    terrain->SetHeightField({3, 3, 1, 1, {0, 0, 0}});
    EXPECT_FALSE(terrain->hasHeightField());
    terrain->SetHeightField({1, 3, 1, 1, {0, 0, 0}});
    EXPECT_FALSE(terrain->hasHeightField());
    terrain->SetHeightField({2, 2, 0, 1, {0, 0, 0, 0}});
    EXPECT_FALSE(terrain->hasHeightField());
    // The warning must name the object in quotes. One matching entry is enough, so this does not
    // show that every refusal above was logged.
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "\"Broken\""));

    EXPECT_EQ(HitAlongZ({0, 0, -10}), -1);  // and queries go on
}

}  // namespace
}  // namespace longshot
