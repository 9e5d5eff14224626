// Camera rays through the viewport and the screen, and which camera is the main one.
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace longshot {
namespace {

float Degrees(float radians) {
    return radians * 180.0f / std::numbers::pi_v<float>;
}

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Each test gets its own engine, so cameras left by one test cannot become the main camera of
// another.
class CameraTest : public ::testing::Test {
protected:
    // The tag is set here because Camera::main() looks for it; a camera without it is passed over.
    Camera* MakeCamera(float fieldOfView, Vector3 at = {},
                       Quaternion rotation = Quaternion::identity) {
        GameObject* object = GameObject::Create("Main Camera");
        object->tag = "MainCamera";
        object->transform().SetPositionAndRotation(at, rotation);
        auto* camera = object->AddComponent<Camera>();
        camera->fieldOfView = fieldOfView;
        return camera;
    }

    Engine engine;
};

struct ViewCase {
    float fieldOfView;
    int width, height;
};

// Wide, upright and square screens with narrow and broad angles, so that mixing up width and
// height, or the vertical and horizontal angle, shows in at least one of them.
const ViewCase kViews[] = {
    {60, 1280, 720}, {60, 720, 1280}, {12, 1920, 1080}, {90, 800, 600}, {35, 1000, 1000},
};

TEST_F(CameraTest, TheCentreLooksAlongForwardAndTheCornerAtHalfTheFieldOfView) {
    const Vector3 at{3, 4, -5};
    const Quaternion turned = Quaternion::Euler(10, 30, 0);  // a little down, a little right
    for (const ViewCase& view : kViews) {
        SCOPED_TRACE(::testing::Message()
                     << view.fieldOfView << " degrees, " << view.width << "x" << view.height);
        // The camera is given no size of its own; the aspect ratio its rays are checked against
        // comes from this resolution.
        Screen::SetResolution(view.width, view.height);
        Camera* camera = MakeCamera(view.fieldOfView, at, turned);
        Vector3 forward = camera->transform().forward();

        Ray centre = camera->ViewportPointToRay({0.5f, 0.5f, 0});
        ExpectNear(centre.direction, forward);
        // Rays start on the near clip plane, not at the camera's position.
        ExpectNear(centre.origin, at + forward * camera->nearClipPlane);
        Ray screenCentre = camera->ScreenPointToRay({view.width / 2.0f, view.height / 2.0f, 0});
        ExpectNear(screenCentre.direction, forward);

        // In the camera's own axes the top-right corner lies half the vertical field of view up,
        // and atan(aspect × tan(half of it)) to the right.
        Vector3 local =
            Quaternion::Inverse(turned) * camera->ViewportPointToRay({1, 1, 0}).direction;
        float half = view.fieldOfView / 2;
        // The cast matters: as integers 1280 / 720 would be 1 instead of 1.78.
        float aspect = static_cast<float>(view.width) / view.height;
        // Taking y against z alone leaves the sideways part of the corner ray out of the vertical
        // angle.
        EXPECT_NEAR(Degrees(std::atan2(local.y, local.z)), half, 1e-3);
        // For 60 degrees at 1280x720: tan(30°) is 0.577, times 1.778 is 1.026, and its arctangent
        // is about 45.7 degrees.
        EXPECT_NEAR(Degrees(std::atan2(local.x, local.z)),
                    Degrees(std::atan(aspect * std::tan(half * std::numbers::pi_v<float> / 180))),
                    1e-3);
        // The bottom-left pixel corner is the mirror image.
        Vector3 low = Quaternion::Inverse(turned) * camera->ScreenPointToRay({0, 0, 0}).direction;
        ExpectNear(low, {-local.x, -local.y, local.z});
        // The old camera is destroyed and a step run before the next view, so cameras do not pile
        // up over the loop.
        Destroy(&camera->gameObject());
        engine.Step(0.016f);
    }
}

// Known projections: a camera at (3, 4, -5) turned 10 degrees down and 30 right, its forward
// axis and the corners of its view, on screens of several shapes.
TEST_F(CameraTest, AWorldPointProjectsWhereItsViewportRayPoints) {
    const Vector3 at{3, 4, -5};
    const Quaternion turned = Quaternion::Euler(10, 30, 0);
    struct Known {
        Vector3 viewport;  // x, y in the viewport, z the depth along forward
    };
    const Known kPoints[] = {
        {{0.5f, 0.5f, 10}}, {{0, 0, 1}}, {{1, 1, 250}}, {{0.25f, 0.8f, 40}}, {{1.5f, -0.2f, 3}}};
    for (const ViewCase& view : kViews) {
        SCOPED_TRACE(::testing::Message()
                     << view.fieldOfView << " degrees, " << view.width << "x" << view.height);
        Screen::SetResolution(view.width, view.height);
        Camera* camera = MakeCamera(view.fieldOfView, at, turned);
        const Vector3 forward = camera->transform().forward();
        for (const Known& known : kPoints) {
            SCOPED_TRACE(::testing::Message()
                         << "viewport " << known.viewport.x << ", " << known.viewport.y
                         << " at depth " << known.viewport.z);
            // The point the ray through that viewport point reaches at that depth.
            const Ray ray = camera->ViewportPointToRay(known.viewport);
            const float along =
                (known.viewport.z - camera->nearClipPlane) / Vector3::Dot(ray.direction, forward);
            const Vector3 world = ray.origin + ray.direction * along;
            ExpectNear(camera->WorldToViewportPoint(world), known.viewport, 2e-4f);
        }
        Destroy(&camera->gameObject());
        engine.Step(0.016f);
    }

    // Straight ahead and straight behind: the depth says which, x and y are mirrored behind.
    Screen::SetResolution(1280, 720);
    Camera* camera = MakeCamera(60, at, turned);
    const Vector3 forward = camera->transform().forward();
    const Vector3 right = camera->transform().right();
    ExpectNear(camera->WorldToViewportPoint(at + forward * 7), {0.5f, 0.5f, 7});
    const Vector3 behind = camera->WorldToViewportPoint(at - forward * 7 + right);
    EXPECT_NEAR(behind.z, -7, 1e-4);
    EXPECT_LT(behind.x, 0.5f);
    // A point one unit right at depth one lies tan(half width) of the view away from the centre.
    const float halfWidth = std::tan(30 * std::numbers::pi_v<float> / 180) * 1280 / 720;
    EXPECT_NEAR(camera->WorldToViewportPoint(at + forward + right).x, 0.5f + 0.5f / halfWidth,
                1e-4);
}

TEST_F(CameraTest, MainIsTheActiveEnabledCameraTaggedMainCamera) {
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject* other = GameObject::Create("Other");
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), nullptr) << "an untagged camera is not the main one";

    Camera* first = MakeCamera(60);
    Camera* second = MakeCamera(40);
    // Both cameras qualify here, and the one created first is expected.
    EXPECT_EQ(Camera::main(), first);
    first->gameObject().SetActive(false);
    EXPECT_EQ(Camera::main(), second);
    // The first camera dropped out through its inactive object, this one through its own enabled
    // flag; either is enough to disqualify it.
    second->SetEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

}  // namespace
}  // namespace longshot
