#pragma once
// An axis-aligned rectangle: its bottom-left corner and its size, y up.
#include "platform/math/Vector2.h"

namespace longshot {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vector2 min() const { return {x, y}; }
    Vector2 max() const { return {x + width, y + height}; }
    Vector2 center() const { return {x + width / 2, y + height / 2}; }
    // Edges included, so a pointer on the border of two widgets finds both.
    bool Contains(const Vector2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace longshot
