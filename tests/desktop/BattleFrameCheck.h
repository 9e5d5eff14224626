#pragma once
// What a battle frame must show wherever it was drawn, read from the window's pixels: the mask of
// the binoculars or the scope reaching every corner of the window (nothing of the 3D view left
// unmasked along an edge), and the scope's reticle crossing at the window's centre, through which
// shots go.
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace longshot::test {

// The masks' surround and the reticle's lines are black; the 3D view behind them never is.
inline bool Dark(const RgbaImage& frame, int x, int y) {
    const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    return frame.pixels[at] < 40 && frame.pixels[at + 1] < 40 && frame.pixels[at + 2] < 40;
}

// A square of this many pixels in each corner, outside every widget of the head-up display.
inline constexpr int kCornerPixels = 12;

inline ::testing::AssertionResult CornersMasked(const RgbaImage& frame) {
    if (frame.width < 2 * kCornerPixels || frame.height < 2 * kCornerPixels)
        return ::testing::AssertionFailure() << "a frame of " << frame.width << "x" << frame.height;
    const struct {
        const char* name;
        int x0, y0;
    } corners[] = {{"top-left", 0, 0},
                   {"top-right", frame.width - kCornerPixels, 0},
                   {"bottom-left", 0, frame.height - kCornerPixels},
                   {"bottom-right", frame.width - kCornerPixels, frame.height - kCornerPixels}};
    for (const auto& corner : corners)
        for (int y = corner.y0; y < corner.y0 + kCornerPixels; ++y)
            for (int x = corner.x0; x < corner.x0 + kCornerPixels; ++x)
                if (!Dark(frame, x, y))
                    return ::testing::AssertionFailure()
                           << "the " << corner.name << " corner is not masked at (" << x << ", "
                           << y << ") of a " << frame.width << "x" << frame.height << " frame";
    return ::testing::AssertionSuccess();
}

// The middle of the dark run through `along` at `at` that lies nearest the middle of `span`
// (a column's rows or a row's columns), or nothing when no pixel there is dark.
inline std::optional<float> DarkRunNearMiddle(const RgbaImage& frame, bool columnWise, int at) {
    const int span = columnWise ? frame.height : frame.width;
    auto dark = [&](int i) { return columnWise ? Dark(frame, at, i) : Dark(frame, i, at); };
    std::optional<float> best;
    for (int i = 0; i < span;) {
        if (!dark(i)) {
            ++i;
            continue;
        }
        const int start = i;
        while (i < span && dark(i)) ++i;
        const float middle = (static_cast<float>(start) + static_cast<float>(i - 1)) / 2.0f;
        if (!best || std::abs(middle - span / 2.0f) < std::abs(*best - span / 2.0f)) best = middle;
    }
    return best;
}

// The reticle's thick arms: the horizontal one crosses the column at a fifth of the width from
// the scope ring's left, the vertical one the row four fifths down; where they cross must be
// the window's centre, within a pixel or two of scaling.
inline ::testing::AssertionResult ReticleCrossesAtTheCentre(const RgbaImage& frame) {
    const int column = frame.width / 2 - frame.height * 3 / 10;
    const int row = frame.height * 4 / 5;
    const std::optional<float> y = DarkRunNearMiddle(frame, true, column);
    const std::optional<float> x = DarkRunNearMiddle(frame, false, row);
    if (!x || !y)
        return ::testing::AssertionFailure() << "no reticle line crosses column " << column
                                             << " or row " << row;
    const float centreX = (frame.width - 1) / 2.0f, centreY = (frame.height - 1) / 2.0f;
    if (std::abs(*x - centreX) > 2.0f || std::abs(*y - centreY) > 2.0f)
        return ::testing::AssertionFailure()
               << "the reticle crosses at (" << *x << ", " << *y << "), the window's centre is ("
               << centreX << ", " << centreY << ")";
    return ::testing::AssertionSuccess();
}

}  // namespace longshot::test
