#pragma once
// The look of the whole scene, one per engine: the sky and the fog. The battle's level sets them
// by league. Kept across scene loads, as the engine keeps them.
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace longshot {

class Engine;

struct RenderSettings {
    Material skybox;
    bool fog = false;
    Color fogColor = Color::gray;
    float fogDensity = 0.004f;  // exponential squared, per world unit: half gone at ~210 units

    // The current engine's settings; there must be a current engine.
    static RenderSettings& current();
    static RenderSettings& Of(Engine& engine);
};

}  // namespace longshot
