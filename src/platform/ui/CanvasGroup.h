#pragma once
// A group that fades and gates its object and everything below it. Groups multiply: a widget's
// alpha is the product of every enabled group on it and its ancestors, and one non-interactable
// (or non-blocking) group makes the whole subtree so.
#include "platform/engine/Component.h"
#include "platform/ui/UnitFloat.h"

namespace longshot {

class GameObject;

class CanvasGroup : public Component {
public:
    UnitFloat alpha = 1.0f;
    bool interactable = true;    // false: buttons below it cannot be pressed
    bool blocksRaycasts = true;  // false: the pointer passes through the subtree

    static float EffectiveAlpha(const GameObject& object);
    static bool AllowsInteraction(const GameObject& object);
    static bool ReceivesPointer(const GameObject& object);
};

}  // namespace longshot
