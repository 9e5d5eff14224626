#pragma once
// The wind (windage) dial of the scope view: vertical swipes over its widget give clicks, upward
// plus, downward minus.
#include "battle/ScopeDial.h"

namespace longshot {

class GUIDialControlWind : public ScopeDial {
public:
    GUIDialControlWind() : ScopeDial(/*isGravity=*/false) {}
};

}  // namespace longshot
