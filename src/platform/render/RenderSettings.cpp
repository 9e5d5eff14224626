/*
 * Both lookups end in the engine's service of this type, so all callers share one instance.
 */
#include "platform/render/RenderSettings.h"

#include "platform/engine/Engine.h"

namespace longshot {

RenderSettings& RenderSettings::Of(Engine& engine) {
    return engine.Service<RenderSettings>();
}

RenderSettings& RenderSettings::current() {
    return Of(*Engine::current());
}

}  // namespace longshot
