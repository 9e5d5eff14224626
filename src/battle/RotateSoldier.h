#pragma once
// A showcase sweep: turns the upper body of the soldier avatar it sits on back and forth through
// the scope pose, for a scene that shows a soldier without a player behind it.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace longshot {

class SoldierControl;

class RotateSoldier : public Component {
public:
    Ref<longshot::SoldierControl> SoldierControl;  // the avatar on this object
    std::int32_t angleHorizontal = 0;              // degrees; follows the sweep one frame behind
    std::int32_t angleVertical = 0;                // degrees, set in the scene
    float time = 1;                                // the sweep's angle, 0..360 degrees
    bool flRight = true;                           // sweeping towards 360

protected:
    void Start() override;
    void Update() override;
};

}  // namespace longshot
