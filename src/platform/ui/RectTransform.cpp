/*
 * Works out widget rectangles on demand and stores none: canvasRect climbs to the nearest ancestor
 * with a RectTransform, recurses up to the canvas and lays each level out inside the one above,
 * and screenRect scales the result to pixels.
 */
#include "platform/ui/RectTransform.h"

#include "platform/engine/Engine.h"

#include <algorithm>

namespace longshot {

float CanvasScale(int screenWidth, int screenHeight) {
    // The fallback also keeps canvasRect from dividing by zero. A 1920 x 1440 screen has ratios
    // 1.5 and 2, so the scale is 1.5 and the canvas 1280 x 960.
    if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
    return std::min(screenWidth / kReferenceCanvasWidth, screenHeight / kReferenceCanvasHeight);
}

RectTransform& RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size) {
    anchorMin = anchorMax = pivot = anchor;
    anchoredPosition = position;
    sizeDelta = size;
    return *this;
}

// The pivot is left alone: with no offset and no extra size it cancels out of the layout.
RectTransform& RectTransform::Stretch(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
    anchoredPosition = Vector2::zero;
    sizeDelta = Vector2::zero;
    return *this;
}

Rect RectTransform::LaidOutIn(const Rect& parent) const {
    const Vector2 lowAnchor{parent.x + anchorMin.x * parent.width,
                            parent.y + anchorMin.y * parent.height};
    const Vector2 highAnchor{parent.x + anchorMax.x * parent.width,
                             parent.y + anchorMax.y * parent.height};
    const Vector2 span = highAnchor - lowAnchor;
    // With equal anchors the span is zero and sizeDelta is the whole size; otherwise a negative
    // sizeDelta insets the widget.
    const Vector2 size = span + sizeDelta;
    const Vector2 pivotAt{lowAnchor.x + span.x * pivot.x + anchoredPosition.x,
                          lowAnchor.y + span.y * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

Rect RectTransform::canvasRect() const {
    for (const Transform* at = transform().parent(); at; at = at->parent())
        if (const auto* parent = at->gameObject().GetComponent<RectTransform>())
            return LaidOutIn(parent->canvasRect());
    const Engine& engine = gameObject().engine();
    const float scale = CanvasScale(engine.screenWidth(), engine.screenHeight());
    return LaidOutIn({0, 0, engine.screenWidth() / scale, engine.screenHeight() / scale});
}

Rect RectTransform::screenRect() const {
    const Engine& engine = gameObject().engine();
    const float scale = CanvasScale(engine.screenWidth(), engine.screenHeight());
    const Rect r = canvasRect();
    return {r.x * scale, r.y * scale, r.width * scale, r.height * scale};
}

}  // namespace longshot
