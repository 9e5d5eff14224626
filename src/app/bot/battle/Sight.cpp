/*
 * Decides which soldiers can be aimed at. The avatars are looked up once, in the constructor, and
 * each later query tests them against the camera it is given. Both public queries go through Look,
 * which runs the cheap tests first (shown, in front, inside the margins) and casts a line only for
 * those left.
 */
#include "app/bot/battle/Sight.h"

#include <algorithm>
#include <string>

#include "app/automation/ObjectLookup.h"
#include "platform/engine/GameObject.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

namespace longshot::bot {
namespace {

// A little inside the edges: a soldier half off the screen is not yet one to aim at.
constexpr float kViewMargin = 0.03f;

// The squared distance is enough for ordering. It is in shares of the view, not pixels: (0.6, 0.5)
// gives 0.01 and comes before (0.5, 0.8) with 0.09.
float OffCentre(const Vector3& viewport) {
    const float x = viewport.x - 0.5f, y = viewport.y - 0.5f;
    return x * x + y * y;
}

}  // namespace

// A slot is added whatever the lookup finds, so that the index stays equal to the firing position.
Sight::Sight(const Engine& engine, int positions) {
    for (int p = 0; p < positions; ++p)
        soldiers_.emplace_back(automation::Locate(engine, "soldiers" + std::to_string(p)).object);
}

bool Sight::Look(const Camera& camera, std::size_t position, SeenSoldier& seen) const {
    const GameObject* soldier = position < soldiers_.size() ? soldiers_[position].get() : nullptr;
    if (!soldier || !soldier->activeInHierarchy()) return false;
    const Vector3 aim = soldier->transform().position() + Vector3(0, kBodyMiddleHeight, 0);
    const Vector3 viewport = camera.WorldToViewportPoint(aim);
    // A point behind the camera can still project to x and y within the view, so depth has to be
    // tested too. The negated form also turns away a NaN depth.
    if (!(viewport.z > camera.nearClipPlane)) return false;
    if (viewport.x < kViewMargin || viewport.x > 1 - kViewMargin || viewport.y < kViewMargin ||
        viewport.y > 1 - kViewMargin)
        return false;
    const Vector3 eye = camera.transform().position();
    // No hit means a clear line. A hit on the soldier or on a part below him in the hierarchy is
    // the target itself and does not block.
    if (const auto hit = Physics::Linecast(eye, aim)) {
        const Transform& struck = hit->gameObject().transform();
        if (&struck != &soldier->transform() && !struck.IsChildOf(soldier->transform()))
            return false;
    }
    seen = {static_cast<int>(position), aim, viewport};
    return true;
}

std::vector<SeenSoldier> Sight::InView(const Camera& camera) const {
    std::vector<SeenSoldier> seen;
    for (std::size_t p = 0; p < soldiers_.size(); ++p)
        if (SeenSoldier one; Look(camera, p, one)) seen.push_back(one);
    std::sort(seen.begin(), seen.end(), [](const SeenSoldier& a, const SeenSoldier& b) {
        return OffCentre(a.viewport) < OffCentre(b.viewport);
    });
    return seen;
}

bool Sight::StillInView(const Camera& camera, int position, SeenSoldier* seen) const {
    SeenSoldier one;
    // Negative positions are refused before the cast to unsigned, and those past the end by Look.
    // On failure the caller's `seen` keeps its old contents.
    if (position < 0 || !Look(camera, static_cast<std::size_t>(position), one)) return false;
    if (seen) *seen = one;
    return true;
}

}  // namespace longshot::bot
