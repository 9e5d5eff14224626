#pragma once
// How a surface looks: a colour and a texture by name (the renderer resolves the name). Scenes
// keep materials in lists (camouflages, skies) and hand copies to renderers.
#include "platform/math/Color.h"

#include <string>

namespace longshot {

struct Material {
    std::string name;
    Color color = Color::white;
    std::string texture;  // resource name; empty for a plain colour

    friend bool operator==(const Material&, const Material&) = default;
};

}  // namespace longshot
