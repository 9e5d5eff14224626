#pragma once
// A picture being drawn: straight-alpha RGBA floats, y down, with the few strokes the built-in
// pictures need (fills, gradients, discs, rings, thick lines, polygons), each covering pixels by
// their coverage so edges come out smooth.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace longshot::assetgen {

struct Rgba {
    float r = 0, g = 0, b = 0, a = 1;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t);
Rgba Hex(std::uint32_t rgb, float alpha = 1.0f);

struct Point {
    float x, y;
};

class Canvas {
public:
    Canvas(int width, int height, Rgba fill = {0, 0, 0, 0});

    int width() const { return width_; }
    int height() const { return height_; }
    Rgba& at(int x, int y) { return pixels_[static_cast<std::size_t>(y) * width_ + x]; }

    // Lays colour over the pixel with that coverage (0..1).
    void Blend(int x, int y, const Rgba& color, float coverage = 1.0f);
    void Rect(float x0, float y0, float x1, float y1, const Rgba& color);
    void VerticalGradient(float y0, float y1, const Rgba& top, const Rgba& bottom);
    void Disc(float cx, float cy, float radius, const Rgba& color);
    void Ring(float cx, float cy, float radius, float thickness, const Rgba& color);
    void Line(Point a, Point b, float thickness, const Rgba& color);
    // A filled polygon (any shape), by the even-odd rule with 4 x 4 samples a pixel.
    void Polygon(const std::vector<Point>& points, const Rgba& color);
    // Rounded rectangle with a border.
    void RoundedRect(float x0, float y0, float x1, float y1, float radius, const Rgba& fill);

    // Empty on success.
    std::string Save(const std::filesystem::path& file) const;

private:
    int width_, height_;
    std::vector<Rgba> pixels_;
};

// Smooth value noise that tiles every `period` cells, 0..1 (octaves halve each step).
float Noise(float x, float y, int period, int octaves, int seed);

}  // namespace longshot::assetgen
