#include "platform/ui/Button.h"

#include "platform/engine/GameObject.h"
#include "platform/ui/CanvasGroup.h"

namespace longshot {

bool Button::IsPressable() const {
    return isActiveAndEnabled() && interactable && !gameObject().isBeingDestroyed() &&
           CanvasGroup::AllowsInteraction(gameObject());
}

bool Button::Press() {
    if (!IsPressable()) return false;
    // A handler may destroy or rebind this button; run a copy.
    if (auto action = onClick) action();
    return true;
}

}  // namespace longshot
