// Ray casts and line tests against one fixed scene, as a table.
#include "platform/engine/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/TestScene.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace longshot {
namespace {

using namespace test;

constexpr int kSoldierLayer = 9;

// Down the +z axis from the origin: "Near" (sphere) at 9, "Far" (box on layer 1) face at 19.
// Beside it, each on its own lane parallel to z: "Ignored" on layer 2 at x = 5, "Soldier"
// (capsule, layer 9) at x = 10, "Hidden" inactive at x = -5. "Ground" lies flat at y = -5.
class RaycastTest : public ::testing::Test {
protected:
    // Runs before each test, after the engine member is built, so these objects belong to that
    // engine.
    void SetUp() override {
        Sphere("Near", {0, 0, 10}, 1);
        Box("Far", {0, 0, 20}, {2, 2, 2}, 1);
        Sphere("Ignored", {5, 0, 10}, 1, 2);
        // The rays in the table place the surface: the side is met at z = 9.6, 0.4 from the axis,
        // and the top at y = 5 - 4.1 = 0.9, which is 1.8 above the position given here.
        GameObject* soldier = Capsule("Soldier", {10, -0.9f, 10}, kSoldierLayer);
        soldier->tag = "Soldier";
        // Created active and then switched off, so the collider has to leave the world again.
        Sphere("Hidden", {-5, 0, 10}, 1)->SetActive(false);
        FlatGround("Ground", -5, 50);
    }

    Engine engine;
};

// The distance is in world units along the ray, whatever the length of the direction: (0, 0, 7)
// still expects 9.
struct RayCase {
    const char* what;
    Vector3 origin;
    Vector3 direction;
    float maxDistance;
    int layerMask;
    const char* expected;  // null: nothing is hit
    float distance;
};

// Some of the numbers: starting inside "Near" at z = 10, the face of "Far" at 19 is 9 away. On the
// slant, a drop from y = 5 to -5 moves equally far in x, so the length is 10 * sqrt(2) = 14.142.
// Directions or distances that describe no ray expect no hit, not an error.
const RayCase kRays[] = {
    {"nearest of two",
     {0, 0, 0},
     {0, 0, 1},
     Physics::Infinity,
     Physics::DefaultRaycastLayers,
     "Near",
     9},
    {"too short to reach", {0, 0, 0}, {0, 0, 1}, 8.5f, Physics::DefaultRaycastLayers, nullptr, 0},
    {"just reaches", {0, 0, 0}, {0, 0, 1}, 9.5f, Physics::DefaultRaycastLayers, "Near", 9},
    {"mask leaves the near one out", {0, 0, 0}, {0, 0, 1}, 100, 1 << 1, "Far", 19},
    {"mask leaves both out", {0, 0, 0}, {0, 0, 1}, 100, 1 << 3, nullptr, 0},
    {"starting inside a collider: only the next one",
     {0, 0, 10},
     {0, 0, 1},
     100,
     Physics::AllLayers,
     "Far",
     9},
    {"looking away", {0, 0, 0}, {0, 0, -1}, 100, Physics::DefaultRaycastLayers, nullptr, 0},
    {"unnormalised direction", {0, 0, 0}, {0, 0, 7}, 100, Physics::DefaultRaycastLayers, "Near", 9},
    {"default mask skips Ignore Raycast",
     {5, 0, 0},
     {0, 0, 1},
     100,
     Physics::DefaultRaycastLayers,
     nullptr,
     0},
    {"all layers see Ignore Raycast", {5, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, "Ignored", 9},
    {"soldier layer only", {10, 0, 0}, {0, 0, 1}, 400, 1 << kSoldierLayer, "Soldier", 9.6f},
    {"soldier seen from above, cap first",
     {10, 5, 10},
     {0, -1, 0},
     400,
     1 << kSoldierLayer,
     "Soldier",
     4.1f},
    {"inactive object ignored", {-5, 0, 0}, {0, 0, 1}, 100, Physics::AllLayers, nullptr, 0},
    {"ground below",
     {30, 10, 30},
     {0, -1, 0},
     Physics::Infinity,
     Physics::DefaultRaycastLayers,
     "Ground",
     15},
    {"ground at a slant",
     {30, 5, 30},
     {1, -1, 0},
     Physics::Infinity,
     Physics::DefaultRaycastLayers,
     "Ground",
     14.142136f},
    {"beyond the ground's edge",
     {60, 10, 0},
     {0, -1, 0},
     Physics::Infinity,
     Physics::AllLayers,
     nullptr,
     0},
    {"zero direction", {0, 0, 0}, {0, 0, 0}, 100, Physics::AllLayers, nullptr, 0},
    {"zero distance", {0, 0, 0}, {0, 0, 1}, 0, Physics::AllLayers, nullptr, 0},
    {"negative distance", {0, 0, 0}, {0, 0, 1}, -5, Physics::AllLayers, nullptr, 0},
};

TEST_F(RaycastTest, RaysFindTheNearestColliderOnTheirLayers) {
    for (const RayCase& c : kRays) {
        SCOPED_TRACE(c.what);
        std::optional<RaycastHit> hit =
            Physics::Raycast(Ray(c.origin, c.direction), c.maxDistance, c.layerMask);
        if (!c.expected) {
            // The message is built only when the check fails, that is when there is a hit, so
            // reading the collider here never touches an empty result.
            EXPECT_FALSE(hit) << "hit " << hit->collider->name();
            continue;
        }
        // An ASSERT, because the lines below read the hit; a miss here ends the test and leaves
        // the remaining rows untried.
        ASSERT_TRUE(hit);
        // The name is needed besides the distance, since "Near" and "Far" can both be 9 away,
        // depending on the start.
        EXPECT_EQ(hit->collider->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3);
        // The row with a zero direction expects nothing and has already continued, so there is a
        // length to divide by.
        Vector3 unit = c.direction.normalized();
        // Ties the reported point to the distance: it must lie on the ray, that many units from
        // the origin.
        EXPECT_NEAR(Vector3::Distance(hit->point, c.origin + unit * c.distance), 0, 1e-3);
    }
}

struct LineCase {
    const char* what;
    Vector3 start;
    Vector3 end;
    const char* expected;
    float distance;
};

const LineCase kLines[] = {
    {"segment ends short of the collider", {0, 0, 0}, {0, 0, 8.9f}, nullptr, 0},
    {"segment ends inside it", {0, 0, 0}, {0, 0, 9.5f}, "Near", 9},
    {"segment across both", {0, 0, 0}, {0, 0, 30}, "Near", 9},
    {"segment between them", {0, 0, 11.5f}, {0, 0, 18.5f}, nullptr, 0},
    {"from the far side", {0, 0, 30}, {0, 0, 0}, "Far", 9},
    {"default mask skips Ignore Raycast", {5, 0, 0}, {5, 0, 30}, nullptr, 0},
    {"a point is no segment", {0, 0, 9}, {0, 0, 9}, nullptr, 0},
};

TEST_F(RaycastTest, LinecastStopsAtTheSegmentsEnd) {
    for (const LineCase& c : kLines) {
        SCOPED_TRACE(c.what);
        // No mask is passed, so the default one applies and "Ignored" must be missed.
        std::optional<RaycastHit> hit = Physics::Linecast(c.start, c.end);
        if (!c.expected) {
            EXPECT_FALSE(hit) << "hit " << hit->collider->name();
            continue;
        }
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->collider->name(), c.expected);
        EXPECT_NEAR(hit->distance, c.distance, 1e-3);
    }
}

TEST_F(RaycastTest, HitNamesTheObjectItsTagAndTheSurface) {
    auto hit = Physics::Raycast(Ray({10, 0, 0}, Vector3::forward), 400, 1 << kSoldierLayer);
    ASSERT_TRUE(hit);
    // Compares addresses: the hit must lead to the very object in the scene, not merely to one of
    // the same name.
    EXPECT_EQ(&hit->gameObject(), GameObject::Find("Soldier"));
    EXPECT_EQ(&hit->transform(), &GameObject::Find("Soldier")->transform());
    EXPECT_EQ(hit->collider->tag(), "Soldier");
    // The normal points back towards the start of the ray, which travels along +z.
    EXPECT_NEAR(hit->normal.z, -1, 1e-3);

    // Falls 8 units from y = 3 to the ground at -5. With no distance or mask given, the defaults
    // must reach it, and the slanted direction must not tilt the flat ground's normal.
    auto ground = Physics::Raycast(Ray({1, 3, 1}, {0.3f, -1, 0.2f}));
    ASSERT_TRUE(ground);
    // No tag was set on the ground, so this is what an object without one reports.
    EXPECT_EQ(ground->collider->tag(), "Untagged");
    EXPECT_NEAR(ground->normal.y, 1, 1e-4);
    EXPECT_NEAR(ground->point.y, -5, 1e-4);
}

TEST_F(RaycastTest, NoRayHitsAnythingOfAnotherEngine) {
    Engine other;  // now the current engine, with no collider of its own
    // In the fixture's engine this same ray would hit "Near" at 9, so a miss shows that queries
    // use the current engine's world.
    EXPECT_FALSE(Physics::Raycast(Ray({0, 0, 0}, Vector3::forward)));
    // Goes into the new engine, which shows that the miss above was not because queries had
    // stopped working there.
    GameObject* own = Sphere("Own", {0, 0, 3}, 1);
    auto hit = Physics::Raycast(Ray({0, 0, 0}, Vector3::forward));
    ASSERT_TRUE(hit);
    EXPECT_EQ(&hit->gameObject(), own);
}

}  // namespace
}  // namespace longshot
