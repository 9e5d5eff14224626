#pragma once
// Where a widget sits on the canvas. The canvas is the whole screen measured in reference units:
// the game's screens are laid out for 1280 x 720 and scaled by CanvasScale, the smaller of the
// two screen-to-reference ratios, so a screen of another shape shows the whole layout and gains
// room along its longer side (our choice; on 16:9 screens every rule agrees). Corner-anchored
// widgets keep to their corners, centred ones to the centre.
//
// A widget's rectangle is laid out inside its parent's: the nearest ancestor with a
// RectTransform, else the canvas. Coordinates are bottom-left based, y up, as touches are. The
// Transform's own position, rotation and scale do not move widgets.
#include "platform/engine/Component.h"
#include "platform/math/Vector2.h"
#include "platform/ui/Rect.h"

namespace longshot {

inline constexpr float kReferenceCanvasWidth = 1280.0f;
inline constexpr float kReferenceCanvasHeight = 720.0f;

// Pixels per canvas unit for a screen of that size.
float CanvasScale(int screenWidth, int screenHeight);

class RectTransform : public Component {
public:
    // Fractions of the parent rectangle; equal corners pin a point, different ones stretch.
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f,
                  0.5f};  // fraction of the widget's own rectangle that anchoredPosition places
    Vector2 anchoredPosition;  // canvas units from the anchor point (between the anchors, at pivot)
                               // to the pivot
    Vector2 sizeDelta{100.0f, 100.0f};  // canvas units added to the span between the anchors

    // Shorthands for scene builders.
    RectTransform& Place(Vector2 anchor, Vector2 position, Vector2 size);  // pivot at the anchor
    RectTransform& Stretch(Vector2 min = {0, 0},
                           Vector2 max = {1, 1});  // fills that part of the parent

    // In canvas units, relative to the canvas' bottom-left corner.
    Rect canvasRect() const;
    // In screen pixels from the bottom-left corner, for the current screen size.
    Rect screenRect() const;
    bool ContainsScreenPoint(const Vector2& pixel) const { return screenRect().Contains(pixel); }

private:
    Rect LaidOutIn(const Rect& parent) const;
};

}  // namespace longshot
