#pragma once
// A bar widget whose value the game sets (experience, stamina, repair progress, gun figures).
// Headless it only holds its value; players do not drag it.
#include "platform/engine/Component.h"
#include "platform/ui/UnitFloat.h"

namespace longshot {

class Slider : public Component {
public:
    UnitFloat value = 0.0f;
    // Whether the window draws the empty groove under the fill. Bars stacked on one spot (a
    // figure as delivered, upgraded and previewed) leave it to the lowest, whose groove would
    // otherwise veil the fills beneath.
    bool showsTrack = true;
};

}  // namespace longshot
