#pragma once
// The look of the whole scene, one per engine: the sky and the fog. The battle's level sets them
// by league. Kept across scene loads, as the engine keeps them, so every scene builder sets them
// whole. The defaults are the plain daylight look: a sky of the material's colour (no picture)
// and a light haze.
#include "platform/math/Color.h"
#include "platform/render/Material.h"

namespace longshot {

class Engine;

struct RenderSettings {
    Material skybox{"", Color{0.55f, 0.70f, 0.88f, 1.0f}, ""};
    bool fog = false;
    Color fogColor{0.72f, 0.78f, 0.84f, 1.0f};
    float fogDensity = 0.004f;  // exponential squared, per world unit: half gone at ~210 units

    // The current engine's settings; there must be a current engine.
    static RenderSettings& current();
    static RenderSettings& Of(Engine& engine);
};

}  // namespace longshot
