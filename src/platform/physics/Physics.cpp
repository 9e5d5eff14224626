/*
 * Screens rays and lines, turns a ray into a segment and passes it to the current engine's
 * PhysicsWorld. Bad input gives no hit, and so does having no current engine.
 */
#include "platform/physics/Physics.h"

#include "platform/engine/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"

#include <cmath>

namespace longshot {

// Needs a hit with its collider set, as Cast returns; a default RaycastHit holds null.
GameObject& RaycastHit::gameObject() const {
    return collider->gameObject();
}
Transform& RaycastHit::transform() const {
    return collider->transform();
}

namespace {

bool IsFinite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

std::optional<RaycastHit> CastSegment(const Vector3& from, const Vector3& to, int layerMask) {
    Engine* engine = Engine::current();
    if (!engine) return std::nullopt;
    return PhysicsWorld::Of(*engine).Cast(from, to, layerMask);
}

}  // namespace

std::optional<RaycastHit> Physics::Raycast(const Ray& ray, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, maxDistance, layerMask);
}

std::optional<RaycastHit> Physics::Raycast(const Vector3& origin, const Vector3& direction,
                                           float maxDistance, int layerMask) {
    Vector3 unit = direction.normalized();
    // Written as !(maxDistance > 0) so that NaN is refused too; maxDistance <= 0 would let it
    // through.
    if (!IsFinite(origin) || !IsFinite(unit) || unit == Vector3::zero || !(maxDistance > 0))
        return std::nullopt;
    // Infinity becomes MaxRayLength, while 50 stays 50: from (0,1,0) along (0,0,4) the segment
    // then ends at (0,1,50).
    float length = std::fmin(maxDistance, MaxRayLength);
    return CastSegment(origin, origin + unit * length, layerMask);
}

std::optional<RaycastHit> Physics::Linecast(const Vector3& start, const Vector3& end,
                                            int layerMask) {
    // Equal ends give no direction to test. Unlike a ray, the segment is not shortened to
    // MaxRayLength.
    if (!IsFinite(start) || !IsFinite(end) || start == end) return std::nullopt;
    return CastSegment(start, end, layerMask);
}

}  // namespace longshot
