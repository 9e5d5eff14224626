#pragma once
// An image widget: a sprite tinted by a colour, optionally filled only in part (progress rings,
// bars, wind indicators). The sprite is shared with the resource cache; with none the image is a
// plain rectangle of its colour.
#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"
#include "platform/ui/UnitFloat.h"

#include <memory>
#include <vector>

namespace longshot {

struct Sprite;  // platform/resources

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

class Image : public Component {
public:
    std::shared_ptr<const Sprite> sprite;
    Color color = Color::white;
    UnitFloat fillAmount = 1.0f;  // the part drawn when type is Filled
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    // Where the fill starts, by method: Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
    // Radial90 the corner it turns about, 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right;
    // Radial180 the edge it stands on and Radial360 its first ray, 0 bottom, 1 left, 2 top, 3
    // right.
    int fillOrigin = 0;
    bool fillClockwise = true;  // radial fills

    // The drawn part of the rectangle (y up), for the renderer: the whole rectangle for Simple
    // images; a rectangle (counter-clockwise from its bottom-left corner) for linear fills; for
    // radial fills a fan around its first point (the corner, edge middle or centre it turns
    // about) in the order of the sweep; nothing for an empty fill.
    std::vector<Vector2> FilledOutline(const Rect& rect) const;
};

}  // namespace longshot
