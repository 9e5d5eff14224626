// The rotation conventions the battle's numbers rest on, as one table: left-handed, y up, z
// forward; Euler(x, y, z) = yaw(y) * pitch(x) * roll(z); angles read back in [0, 360).
#include "platform/engine/Engine.h"
#include "platform/math/Mathf.h"
#include "platform/math/Quaternion.h"

#include <gtest/gtest.h>

#include <functional>

namespace longshot {
namespace {

// Pins rotation, angle and transform maths to fixed numbers. Each table row holds a callable
// returning a Vector3, which may be a direction, a triple of Euler angles, a position or three
// separate scalars packed together, and the loop calls it and compares each component with the
// expected one. Rows about transforms run on an object built just for them, so no row depends on
// another. A second test sweeps a grid of angles and checks that reading a rotation back as angles
// and rebuilding it gives the same rotation.
struct Case {
    const char* what;
    std::function<Vector3()> measure;
    Vector3 expected;
};

// Transform cases get a fresh object in a fresh engine.
Vector3 WithTransform(const std::function<Vector3(Transform&)>& act) {
    // Create takes no engine argument, so an engine has to be alive before it is called. The
    // object goes with this engine on return, which is why act hands back a Vector3 by value.
    Engine engine;
    return act(GameObject::Create("probe")->transform());
}

TEST(Conventions, EulerQuaternionAndTransformTable) {
    const Case cases[] = {
        {"yaw +90 turns forward to +x",
         [] { return Quaternion::Euler(0, 90, 0) * Vector3::forward; },
         {1, 0, 0}},
        {"pitch +90 looks down",
         [] { return Quaternion::Euler(90, 0, 0) * Vector3::forward; },
         {0, -1, 0}},
        {"pitch -90 looks up",
         [] { return Quaternion::Euler(-90, 0, 0) * Vector3::forward; },
         {0, 1, 0}},
        {"roll +90 turns up to -x",
         [] { return Quaternion::Euler(0, 0, 90) * Vector3::up; },
         {-1, 0, 0}},
        {"roll, then pitch, then yaw",
         [] { return Quaternion::Euler(90, 90, 0) * Vector3::up; },
         {1, 0, 0}},
        {"-10 pitch reads back as 350",
         [] { return Quaternion::Euler(-10, 0, 0).eulerAngles(); },
         {350, 0, 0}},
        {"100 pitch reads back as 80,180,180",
         [] { return Quaternion::Euler(100, 0, 0).eulerAngles(); },
         {80, 180, 180}},
        {"all three read back",
         [] { return Quaternion::Euler(30, 200, -45).eulerAngles(); },
         {30, 200, 315}},
        {"pitch +90 reads back",
         [] { return Quaternion::Euler(90, 0, 0).eulerAngles(); },
         {90, 0, 0}},
        {"pitch -90 reads back as 270",
         [] { return Quaternion::Euler(-90, 0, 0).eulerAngles(); },
         {270, 0, 0}},
        {"at pitch +90 yaw takes yaw - roll",
         [] { return Quaternion::Euler(90, 50, 20).eulerAngles(); },
         {90, 30, 0}},
        {"at pitch -90 yaw takes yaw + roll",
         [] { return Quaternion::Euler(-90, 50, 20).eulerAngles(); },
         {270, 70, 0}},
        {"LookRotation reads as yaw and pitch",
         [] {
             // The direction is not of unit length. It drops 1 for each 1 along +x, so the pitch
             // is 45 down and the yaw 90.
             return Quaternion::LookRotation({1, -1, 0}).eulerAngles();
         },
         {45, 90, 0}},
        {"Slerp half way",
         [] {
             return Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 0.5f)
                 .eulerAngles();
         },
         {0, 45, 0}},
        {"Slerp clamps t",
         [] {
             // With t held at 1 the result stays at 90; carrying on to t = 2 would give 180.
             return Quaternion::Slerp(Quaternion::identity, Quaternion::Euler(0, 90, 0), 2.0f)
                 .eulerAngles();
         },
         {0, 90, 0}},
        {"Slerp goes the short way",
         [] {
             // From 350 to 10 is 20 degrees through 0 but 340 the other way. Half of the short way
             // ends at 0, the long way would end at 180.
             return Quaternion::Slerp(Quaternion::Euler(0, 350, 0), Quaternion::Euler(0, 10, 0),
                                      0.5f)
                 .eulerAngles();
         },
         {0, 0, 0}},
        {"Angle of two rotations, DeltaAngle across 0",
         [] {
             // Angle has no sign, so it gives 20. DeltaAngle goes from its first argument to its
             // second: 350 to 10 is +20 and 10 to 350 is -20.
             return Vector3(
                 Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)),
                 Mathf::DeltaAngle(350, 10), Mathf::DeltaAngle(10, 350));
         },
         {20, 20, -20}},
        {"Angle of a small turn, of a rotation with itself, of a half turn",
         [] {
             // The small turn is a precision check. The cosine of its half angle, 0.05 degrees, is
             // only about 3.8e-7 below 1, a few float steps, so an arccosine of a float dot
             // product could miss the 1e-3 tolerance.
             return Vector3(
                 Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(0.1f, Vector3::up)),
                 Quaternion::Angle(Quaternion::Euler(30, 40, 50), Quaternion::Euler(30, 40, 50)),
                 Quaternion::Angle(Quaternion::identity, Quaternion::Euler(0, 180, 0)));
         },
         {0.1f, 0, 180}},
        {"LookAt a point below and right",
         [] {
             return WithTransform([](Transform& t) {
                 t.SetPosition({0, 10, 0});
                 // The offset to the target is (10, -10, 0), the same direction as in the
                 // LookRotation row, so the same angles are expected.
                 t.LookAt({10, 0, 0});
                 return t.eulerAngles();
             });
         },
         {45, 90, 0}},
        {"LookAt then forward points at the target",
         [] {
             return WithTransform([](Transform& t) {
                 t.SetPosition({1, 2, 3});
                 t.LookAt({1, 2, 13});
                 return t.forward();
             });
         },
         {0, 0, 1}},
        {"Translate in self space follows the yaw",
         [] {
             return WithTransform([](Transform& t) {
                 t.SetEulerAngles({0, 90, 0});
                 // A yaw of 90 turns the object's own z axis to world +x, so two units forward end
                 // at x = 2.
                 t.Translate({0, 0, 2});
                 return t.position();
             });
         },
         {2, 0, 0}},
        {"Translate in world space ignores it",
         [] {
             return WithTransform([](Transform& t) {
                 t.SetEulerAngles({0, 90, 0});
                 t.Translate({0, 0, 2}, Space::World);
                 return t.position();
             });
         },
         {0, 0, 2}},
        {"Rotate in self space pitches about the yawed x axis",
         [] {
             return WithTransform([](Transform& t) {
                 t.SetEulerAngles({0, 90, 0});
                 // The pitch is applied on the object's side of the yaw. That is the yaw * pitch
                 // order Euler uses, so the angles read back simply as 30 and 90.
                 t.Rotate({30, 0, 0});
                 return t.eulerAngles();
             });
         },
         {30, 90, 0}},
        {"Rotate in world space pitches about world x",
         [] {
             return WithTransform([](Transform& t) {
                 t.SetEulerAngles({0, 90, 0});
                 // After the yaw, forward already lies along world x, the axis of this turn, so it
                 // must not move.
                 t.Rotate({30, 0, 0}, Space::World);
                 return t.forward();
             });
         },
         {1, 0, 0}},
        {"Rotate adds yaw and wraps",
         [] {
             return WithTransform([](Transform& t) {
                 t.SetEulerAngles({0, 350, 0});
                 // 350 + 20 = 370, which reads back as 10.
                 t.Rotate({0, 20, 0});
                 return t.localEulerAngles();
             });
         },
         {0, 10, 0}},
    };
    for (const Case& c : cases) {
        // The comparison does not wrap around: 359.9999 against an expected 0 would fail, so the
        // rows expecting 0 also need the reading to land on the right side.
        Vector3 got = c.measure();
        EXPECT_NEAR(got.x, c.expected.x, 1e-3f) << c.what;
        EXPECT_NEAR(got.y, c.expected.y, 1e-3f) << c.what;
        EXPECT_NEAR(got.z, c.expected.z, 1e-3f) << c.what;
    }
}

// Every read-back angle lies in [0, 360) and gives the same rotation again.
TEST(Conventions, EulerAnglesRoundTripInRange) {
    // The steps are exact in float, so both ends of each range are reached. The pitches include
    // -90 and 90, where yaw and roll turn about the same axis and only their sum or difference can
    // be read back.
    for (float x = -180; x <= 180; x += 22.5f)
        for (float y = -360; y <= 360; y += 45)
            for (float z = -180; z <= 180; z += 60) {
                Quaternion q = Quaternion::Euler(x, y, z);
                Vector3 e = q.eulerAngles();
                for (float angle : {e.x, e.y, e.z}) {
                    EXPECT_GE(angle, 0.0f);
                    // The upper bound is strict because adding 360 to a tiny negative angle such
                    // as -1e-6 rounds to exactly 360 in float.
                    EXPECT_LT(angle, 360.0f);
                }
                // Checked on the turned axes, not through Angle: a round trip must not
                // depend on the function whose precision is in question.
                Quaternion back = Quaternion::Euler(e);
                // About 8.7e-4. For unit vectors this close together, the distance between the
                // tips is practically the angle in radians.
                const float tolerance = 0.05f * Mathf::Deg2Rad;  // radians ~ chord length
                EXPECT_LT((q * Vector3::forward - back * Vector3::forward).magnitude(), tolerance)
                    << x << " " << y << " " << z;
                // Forward alone would not notice a wrong roll, since roll turns about it; forward
                // and up together fix the whole rotation.
                EXPECT_LT((q * Vector3::up - back * Vector3::up).magnitude(), tolerance)
                    << x << " " << y << " " << z;
            }
}

}  // namespace
}  // namespace longshot
