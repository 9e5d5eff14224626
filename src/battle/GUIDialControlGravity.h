#pragma once
// The gravity (elevation) dial of the scope view: horizontal swipes over its widget give clicks,
// rightward plus, leftward minus.
#include "battle/ScopeDial.h"

namespace longshot {

class GUIDialControlGravity : public ScopeDial {
public:
    GUIDialControlGravity() : ScopeDial(/*isGravity=*/true) {}
};

}  // namespace longshot
