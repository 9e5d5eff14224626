#pragma once
// The soldiers a player can see: the avatars shown on the field ("soldiers0" ... one a firing
// position, shown while their player is in play) that lie inside the camera's view and whose
// line from the camera is clear (nothing but the soldier itself in the way). Main thread only.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"

namespace longshot {
class Camera;
class Engine;
class GameObject;
}  // namespace longshot

namespace longshot::bot {

struct SeenSoldier {
    int position = 0;  // the firing position it stands at
    Vector3 aimPoint;  // the middle of its body, where a player aims
    Vector3 viewport;  // where that point appears (Camera::WorldToViewportPoint)
};

// The middle of the body above a soldier's feet.
inline constexpr float kBodyMiddleHeight = 0.75f;

class Sight {
public:
    // Finds the avatars of the level's `positions` firing positions.
    Sight(const Engine& engine, int positions);

    // In view through `camera`, nearest to the middle of the view first.
    std::vector<SeenSoldier> InView(const Camera& camera) const;
    // Whether the soldier at that position is still shown and in clear view.
    bool StillInView(const Camera& camera, int position, SeenSoldier* seen = nullptr) const;

private:
    bool Look(const Camera& camera, std::size_t position, SeenSoldier& seen) const;
    std::vector<Ref<GameObject>> soldiers_;
};

}  // namespace longshot::bot
