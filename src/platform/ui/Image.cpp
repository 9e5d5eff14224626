/*
 * Computes the polygon of the drawn part of an image. FilledOutline answers simple images and
 * linear fills with a plain box, and turns a radial fill into a pivot, a start angle and a signed
 * sweep for Fan. Fan joins the pivot, the border points that Exit finds for the first and last
 * ray, and the corners passed between them. Angles are degrees counter-clockwise from the positive
 * x axis.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace longshot {

namespace {
constexpr float kPi = 3.14159265358979f;

std::vector<Vector2> Box(float x0, float y0, float x1, float y1) {
    return {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
}

// Where the ray from p at that angle (degrees) leaves the rectangle.
Vector2 Exit(const Rect& r, Vector2 p, float degrees) {
    const Vector2 d{std::cos(degrees * kPi / 180), std::sin(degrees * kPi / 180)};
    // The nearest side the ray heads for wins. The small thresholds keep an almost parallel
    // direction out of the division, as the cosine of 90 degrees is not exactly zero in float.
    float t = std::numeric_limits<float>::max();
    if (d.x > 1e-6f) t = std::min(t, (r.x + r.width - p.x) / d.x);
    if (d.x < -1e-6f) t = std::min(t, (r.x - p.x) / d.x);
    if (d.y > 1e-6f) t = std::min(t, (r.y + r.height - p.y) / d.y);
    if (d.y < -1e-6f) t = std::min(t, (r.y - p.y) / d.y);
    return p + d * t;
}

// A fan around the pivot from `start` through `sweep` degrees (negative: clockwise).
std::vector<Vector2> Fan(const Rect& r, Vector2 pivot, float start, float sweep) {
    std::vector<Vector2> fan{pivot, Exit(r, pivot, start)};
    std::vector<std::pair<float, Vector2>> corners;
    for (Vector2 corner : Box(r.x, r.y, r.x + r.width, r.y + r.height)) {
        // A pivot on a corner has no direction to that corner, which is already the fan's first
        // point.
        if (Vector2::Distance(corner, pivot) < 1e-4f) continue;
        const float angle = std::atan2(corner.y - pivot.y, corner.x - pivot.x) * 180 / kPi;
        // Degrees from the start ray to the corner, in the direction of the sweep. Clockwise from
        // 270, a corner at -135 gives 405, which wraps to 45.
        float progress = std::fmod((angle - start) * (sweep < 0 ? -1.0f : 1.0f), 360.0f);
        if (progress < 0) progress += 360;
        // Corners on the first or last ray are left out, since Exit already supplies those points.
        if (progress > 1e-3f && progress < std::abs(sweep) - 1e-3f)
            corners.emplace_back(progress, corner);
    }
    std::sort(corners.begin(), corners.end(),
              [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [progress, corner] : corners) fan.push_back(corner);
    fan.push_back(Exit(r, pivot, start + sweep));
    return fan;
}
}  // namespace

std::vector<Vector2> Image::FilledOutline(const Rect& r) const {
    const float x1 = r.x + r.width, y1 = r.y + r.height;
    if (type == ImageType::Simple) return Box(r.x, r.y, x1, y1);
    const float amount = fillAmount;
    if (amount <= 0) return {};
    // Keeps the index within the four-entry tables: 5 becomes 1 and -1 becomes 3.
    const int origin = fillOrigin & 3;
    switch (fillMethod) {
        case FillMethod::Horizontal:
            return origin == 1 ? Box(x1 - r.width * amount, r.y, x1, y1)
                               : Box(r.x, r.y, r.x + r.width * amount, y1);
        case FillMethod::Vertical:
            return origin == 1 ? Box(r.x, y1 - r.height * amount, x1, y1)
                               : Box(r.x, r.y, x1, r.y + r.height * amount);
        case FillMethod::Radial90:
        case FillMethod::Radial180: {
            // The pivot and the counter-clockwise start of the quarter or half turn, by origin.
            const bool quarter = fillMethod == FillMethod::Radial90;
            const Vector2 corners[4] = {{r.x, r.y}, {r.x, y1}, {x1, y1}, {x1, r.y}};
            const Vector2 edges[4] = {
                {r.center().x, r.y}, {r.x, r.center().y}, {r.center().x, y1}, {x1, r.center().y}};
            // The angle at which the rectangle's inside begins, seen from each pivot: from the
            // top-left corner it spans 270 to 360, from the left edge 270 to 450.
            const float lowAngle[4] = {0, 270, 180, 90};
            const float span = quarter ? 90.0f : 180.0f;
            const Vector2 pivot = quarter ? corners[origin] : edges[origin];
            if (amount >= 1)
                return quarter ? Box(r.x, r.y, x1, y1) : Fan(r, pivot, lowAngle[origin], span);
            // Clockwise starts at the far end of the span and sweeps back: a half-filled quarter
            // at the bottom-left runs from 90 to 45, its counter-clockwise twin from 0 to 45.
            return fillClockwise ? Fan(r, pivot, lowAngle[origin] + span, -span * amount)
                                 : Fan(r, pivot, lowAngle[origin], span * amount);
        }
        case FillMethod::Radial360: {
            const float firstRay[4] = {270, 180, 90, 0};
            if (amount >= 1) return Box(r.x, r.y, x1, y1);
            return Fan(r, r.center(), firstRay[origin],
                       (fillClockwise ? -360.0f : 360.0f) * amount);
        }
    }
    return {};
}

}  // namespace longshot
