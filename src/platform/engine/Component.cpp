/*
 * Connects a component's enabled flag to its object's active state and to the engine's OnEnable
 * and OnDisable calls.
 */
#include "platform/engine/EngineState.h"

namespace longshot {

Component::~Component() = default;

Transform& Component::transform() const {
    return gameObject_->transform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before waking, only the flag changes; Wake reads it later. Testing awake_ first also avoids
    // a gameObject_ that is still null.
    if (!awake_ || doomed_ || !gameObject_->activeInHierarchy()) return;
    gameObject_->engine().state().SetLive(this, enabled);
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

}  // namespace longshot
