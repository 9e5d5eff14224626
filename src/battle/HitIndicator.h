#pragma once
// A stand-alone preview of the damage-direction arrow, for a scene of its own: the camera turns
// on its own (right for the first ten seconds of the run, left afterwards) and the arrow keeps
// pointing at targetGO. Nothing else calls it; it never fades or hides the arrow.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace longshot {

class CanvasGroup;
class GameObject;

class HitIndicator : public Component {
public:
    Ref<GameObject> IndicatorAfterDamage;         // "HitIndicator"
    Ref<CanvasGroup> CanvasIndicatorAfterDamage;  // its fading group
    bool flIndicatorAfterDamage = false;
    float timeAfterInputDamage = 0;
    std::int32_t firePosition = 0;
    std::int32_t targetPosition = 0;
    float timeAfterDamage = 2;
    Ref<GameObject> targetGO;  // what the arrow points at; set in the scene
    float angle = 0;           // last unsigned bearing of targetGO from the camera, degrees

    // Only records the shooter and shows the arrow.
    void UpdateIndicatorDamage(std::uint8_t firePosition, std::uint8_t targetPosition);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace longshot
