#pragma once
// Ray casts and line tests against the colliders of the current engine (see PhysicsWorld.h).
// Main thread only.
#include "platform/math/Ray.h"
#include "platform/math/Vector3.h"
#include "platform/physics/RaycastHit.h"

#include <limits>
#include <optional>

namespace longshot::Physics {

inline constexpr int IgnoreRaycastLayer = 1 << 2;
inline constexpr int AllLayers = ~0;
// What a ray sees unless told otherwise: every layer but "Ignore Raycast".
inline constexpr int DefaultRaycastLayers = ~IgnoreRaycastLayer;
inline constexpr float Infinity = std::numeric_limits<float>::infinity();
// A ray said to be unlimited still needs an end for Bullet; this lies far beyond any level
// (the wire carries positions within ±320 units) while keeping float precision on the hit.
inline constexpr float MaxRayLength = 100000.0f;

// The nearest collider the ray crosses within maxDistance on the layers in layerMask; nothing
// for a zero direction, a distance that is not positive, or an origin or direction that is not
// finite.
std::optional<RaycastHit> Raycast(const Ray& ray, float maxDistance = Infinity,
                                  int layerMask = DefaultRaycastLayers);
std::optional<RaycastHit> Raycast(const Vector3& origin, const Vector3& direction,
                                  float maxDistance = Infinity,
                                  int layerMask = DefaultRaycastLayers);
// The nearest collider crossed by the segment from start to end; distance is counted from start.
std::optional<RaycastHit> Linecast(const Vector3& start, const Vector3& end,
                                   int layerMask = DefaultRaycastLayers);

}  // namespace longshot::Physics
