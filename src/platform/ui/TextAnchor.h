#pragma once
// Where a text sits in its rectangle. Standard types only: the desktop window module reads it
// through the draw list (render/DrawList.h) and links no Longshot library.
#include <cstdint>

namespace longshot {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace longshot
