#pragma once
// A button: the event system clicks it when a pointer is pressed and released over it, and the
// automation driver and tests press it by name. The scene builder binds onClick.
#include "platform/engine/Component.h"

#include <functional>

namespace longshot {

class Button : public Component {
public:
    bool interactable = true;  // false: unpressable (the game dims it through its look)
    std::function<void()> onClick;

    // Active in the hierarchy, enabled, interactable, and no enclosing group forbids it.
    bool IsPressable() const;
    // Clicks the button as a pointer would: runs onClick only when pressable. Returns whether it
    // clicked.
    bool Press();
};

}  // namespace longshot
