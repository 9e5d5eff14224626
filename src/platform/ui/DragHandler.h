#pragma once
// What a component implements, beside Component, to receive the drags that begin on its widget
// (an object with a RectTransform): `class Dial : public Component, public DragHandler`. Every
// event carries the pointer's movement in pixels since the previous event of the same drag (for
// the first, since the press).
#include "platform/math/Vector2.h"

namespace longshot {

struct PointerEventData {
    int pointerId = 0;      // the finger id; the mouse is 0
    Vector2 position;       // pixels from the bottom-left corner
    Vector2 pressPosition;  // where the pointer went down
    Vector2 delta;          // pixels moved since the previous event
};

class DragHandler {
public:
    virtual ~DragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData&) {}
    virtual void OnDrag(const PointerEventData&) {}
    virtual void OnEndDrag(const PointerEventData&) {}
};

}  // namespace longshot
