/*
 * Draws smooth-edged shapes into a grid of float pixels held in memory and writes the result as an
 * 8-bit PNG. The shape methods walk the pixels of a bounding box, work out how much of each one is
 * covered and pass that to Blend, which does the colour arithmetic and drops coordinates outside
 * the picture. Shapes pile up in call order, so a later one lies over an earlier one. Rounding to
 * bytes waits until Save, so repeated blends do not add up 8-bit errors. Noise touches no canvas:
 * it returns plain values for callers to turn into colours, opacity or heights.
 */
#include "tools/assetgen/Canvas.h"

#include <stb_image_write.h>
#include <stb_perlin.h>

#include <algorithm>
#include <cmath>

namespace longshot::assetgen {

// Alpha is mixed like the colour channels, and t is not clamped, so a t outside 0..1 extrapolates
// beyond a or b.
Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Takes 0xRRGGBB and ignores the top byte: 0x5a3b22 gives r = 90 / 255, about 0.35.
Rgba Hex(std::uint32_t rgb, float alpha) {
    return {((rgb >> 16) & 255) / 255.0f, ((rgb >> 8) & 255) / 255.0f, (rgb & 255) / 255.0f,
            alpha};
}

// The cast comes before the multiplication so that the pixel count is computed as size_t and not
// as int.
Canvas::Canvas(int width, int height, Rgba fill)
    : width_(width), height_(height), pixels_(static_cast<std::size_t>(width) * height, fill) {}

void Canvas::Blend(int x, int y, const Rgba& color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0) return;
    Rgba& d = at(x, y);
    // Source-over for straight alpha: the old pixel keeps only the share the new colour lets
    // through. Half-opaque over half-opaque gives 0.5 + 0.5 * 0.5 = 0.75.
    const float out = a + d.a * (1 - a);
    if (out <= 0) return;
    // Each colour is weighted by its own alpha and divided by the total, so a transparent pixel's
    // stored colour does not bleed in. In the 0.75 case the new colour counts for 0.5 / 0.75, two
    // thirds. Alpha is stored last because these lines still need the old d.a.
    d.r = (color.r * a + d.r * d.a * (1 - a)) / out;
    d.g = (color.g * a + d.g * d.a * (1 - a)) / out;
    d.b = (color.b * a + d.b * d.a * (1 - a)) / out;
    d.a = out;
}

void Canvas::Rect(float x0, float y0, float x1, float y1, const Rgba& color) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height_, static_cast<int>(std::ceil(y1))); ++y)
        for (int x = std::max(0, static_cast<int>(x0)); x < std::min(width_, static_cast<int>(std::ceil(x1))); ++x) {
            // The overlap of the pixel's span with the rectangle's, so fractional edges fade: with
            // x0 = 2.25, pixel 2 gets 0.75. The clamp to 0 keeps two negative overlaps from
            // multiplying into a positive coverage.
            const float cx = std::clamp(std::min(x + 1.0f, x1) - std::max(static_cast<float>(x), x0), 0.0f, 1.0f);
            const float cy = std::clamp(std::min(y + 1.0f, y1) - std::max(static_cast<float>(y), y0), 0.0f, 1.0f);
            Blend(x, y, color, cx * cy);
        }
}

void Canvas::VerticalGradient(float y0, float y1, const Rgba& top, const Rgba& bottom) {
    for (int y = std::max(0, static_cast<int>(y0)); y < std::min(height_, static_cast<int>(y1)); ++y) {
        // The floor of 1 avoids dividing by zero for an empty span. From 0 to 224 the last row is
        // 223 / 224, just short of the bottom colour.
        const float t = (y - y0) / std::max(1.0f, y1 - y0);
        const Rgba c = Mix(top, bottom, t);
        for (int x = 0; x < width_; ++x) Blend(x, y, c);
    }
}

void Canvas::Disc(float cx, float cy, float radius, const Rgba& color) {
    for (int y = static_cast<int>(cy - radius - 1); y <= static_cast<int>(cy + radius + 1); ++y)
        for (int x = static_cast<int>(cx - radius - 1); x <= static_cast<int>(cx + radius + 1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // Measured from the pixel's centre, the edge is a ramp one pixel wide: for radius 12,
            // coverage is 1 at distance 11.5, 0.5 at 12 and 0 at 12.5.
            Blend(x, y, color, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
}

void Canvas::Ring(float cx, float cy, float radius, float thickness, const Rgba& color) {
    const float outer = radius + thickness / 2, inner = radius - thickness / 2;
    for (int y = static_cast<int>(cy - outer - 1); y <= static_cast<int>(cy + outer + 1); ++y)
        for (int x = static_cast<int>(cx - outer - 1); x <= static_cast<int>(cx + outer + 1); ++x) {
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            // The product of an outer and an inner edge ramp. Radius 22 with thickness 4 fills the
            // band between 20 and 24.
            const float c = std::clamp(outer - d + 0.5f, 0.0f, 1.0f) * std::clamp(d - inner + 0.5f, 0.0f, 1.0f);
            Blend(x, y, color, c);
        }
}

void Canvas::Line(Point a, Point b, float thickness, const Rgba& color) {
    const float minX = std::min(a.x, b.x) - thickness, maxX = std::max(a.x, b.x) + thickness;
    const float minY = std::min(a.y, b.y) - thickness, maxY = std::max(a.y, b.y) + thickness;
    // The floor on the squared length lets a and b coincide: the line then becomes a dot as wide
    // as the thickness.
    const float dx = b.x - a.x, dy = b.y - a.y, length2 = std::max(dx * dx + dy * dy, 1e-6f);
    for (int y = static_cast<int>(minY); y <= static_cast<int>(maxY); ++y)
        for (int x = static_cast<int>(minX); x <= static_cast<int>(maxX); ++x) {
            const float px = x + 0.5f - a.x, py = y + 0.5f - a.y;
            // Position of the nearest point on the segment, 0 at a and 1 at b. Clamping it makes
            // the ends round, reaching half the thickness past each point.
            const float t = std::clamp((px * dx + py * dy) / length2, 0.0f, 1.0f);
            const float d = std::hypot(px - t * dx, py - t * dy);
            Blend(x, y, color, std::clamp(thickness / 2 - d + 0.5f, 0.0f, 1.0f));
        }
}

void Canvas::Polygon(const std::vector<Point>& points, const Rgba& color) {
    if (points.size() < 3) return;
    float minY = points[0].y, maxY = points[0].y, minX = points[0].x, maxX = points[0].x;
    for (const Point& p : points) {
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
    }
    auto inside = [&](float x, float y) {
        bool in = false;
        // j trails i and starts at the last point, which closes the outline without repeating the
        // first one.
        for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            const Point& p = points[i];
            const Point& q = points[j];
            // Flips for each edge that a ray towards larger x crosses. The first test also guards
            // the division: it fails for horizontal edges, where q.y - p.y is 0. Using > for both
            // ends counts a vertex shared by two edges once when the outline passes through it.
            if ((p.y > y) != (q.y > y) && x < (q.x - p.x) * (y - p.y) / (q.y - p.y) + p.x) in = !in;
        }
        return in;
    };
    for (int y = std::max(0, static_cast<int>(minY)); y <= std::min(height_ - 1, static_cast<int>(maxY)); ++y)
        for (int x = std::max(0, static_cast<int>(minX)); x <= std::min(width_ - 1, static_cast<int>(maxX)); ++x) {
            int hits = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) hits += inside(x + (sx + 0.5f) / 4, y + (sy + 0.5f) / 4);
            if (hits) Blend(x, y, color, hits / 16.0f);
        }
}

void Canvas::RoundedRect(float x0, float y0, float x1, float y1, float radius, const Rgba& fill) {
    for (int y = static_cast<int>(y0); y < static_cast<int>(std::ceil(y1)); ++y)
        for (int x = static_cast<int>(x0); x < static_cast<int>(std::ceil(x1)); ++x) {
            // The nearest point of the rectangle shrunk by radius; pixels within radius of it are
            // filled, which rounds the corners and leaves the sides straight. Both sides must be
            // at least 2 * radius long, since std::clamp needs its lower bound not above its upper
            // one.
            const float px = std::clamp(x + 0.5f, x0 + radius, x1 - radius);
            const float py = std::clamp(y + 0.5f, y0 + radius, y1 - radius);
            const float d = std::hypot(x + 0.5f - px, y + 0.5f - py);
            Blend(x, y, fill, std::clamp(radius - d + 0.5f, 0.0f, 1.0f));
        }
}

std::string Canvas::Save(const std::filesystem::path& file) const {
    std::vector<std::uint8_t> bytes(pixels_.size() * 4);
    for (std::size_t i = 0; i < pixels_.size(); ++i) {
        const Rgba& p = pixels_[i];
        // Channels can lie outside 0..1 here, because callers may write through at() without
        // Blend, as the camouflage grain does; unclamped they would wrap in the byte.
        bytes[4 * i + 0] = static_cast<std::uint8_t>(std::lround(std::clamp(p.r, 0.0f, 1.0f) * 255));
        bytes[4 * i + 1] = static_cast<std::uint8_t>(std::lround(std::clamp(p.g, 0.0f, 1.0f) * 255));
        bytes[4 * i + 2] = static_cast<std::uint8_t>(std::lround(std::clamp(p.b, 0.0f, 1.0f) * 255));
        bytes[4 * i + 3] = static_cast<std::uint8_t>(std::lround(std::clamp(p.a, 0.0f, 1.0f) * 255));
    }
    std::filesystem::create_directories(file.parent_path());
    if (!stbi_write_png(file.c_str(), width_, height_, 4, bytes.data(), width_ * 4))
        return "cannot write " + file.string();
    return {};
}

float Noise(float x, float y, int period, int octaves, int seed) {
    float sum = 0, amplitude = 1, total = 0;
    int wrap = period;
    float fx = x, fy = y;
    for (int i = 0; i < octaves; ++i) {
        // x and y count whole tiles, so x and x + 1 give the same value. Scaling by wrap and
        // wrapping at the same number keeps every octave seamless: period 4 with 3 octaves uses 4,
        // 8 and 16 cells.
        sum += amplitude * stb_perlin_noise3_wrap_nonpow2(fx * wrap, fy * wrap, static_cast<float>(seed),
                                                          wrap, wrap, 256, static_cast<unsigned char>(seed));
        total += amplitude;
        amplitude *= 0.5f;
        wrap *= 2;
    }
    // Dividing by the summed amplitudes (1.75 for 3 octaves) keeps the range independent of the
    // octave count, which must be at least 1. The 1.6 widens the contrast and the clamp cuts what
    // overshoots.
    return std::clamp(0.5f + 0.5f * sum / total * 1.6f, 0.0f, 1.0f);
}

}  // namespace longshot::assetgen
