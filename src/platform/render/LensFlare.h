#pragma once
// A glint drawn where its object appears on screen (the scope glint of a soldier avatar).
#include "platform/engine/Component.h"
#include "platform/math/Color.h"

namespace longshot {

class LensFlare : public Component {
public:
    float brightness =
        1.0f;  // the dynamic edge brightness; the game drives it negative to dim the edges
    float globalScale = 1.0f;  // overall size of the flare
    Color color = Color::white;

protected:
    void OnEnable() override;  // joins the RenderWorld
    void OnDisable() override;
};

}  // namespace longshot
