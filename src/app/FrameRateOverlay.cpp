/*
 * Turns the frame counter's and the link's figures into lines of text, then lays those lines out
 * as widgets on a plate in the window's corner. FrameRateLine and NetworkLines only make the lines
 * with their size and colour flags. AddFrameRateOverlay measures, places and colours whatever
 * lines it is given, in layout units scaled to window pixels.
 */
#include "app/FrameRateOverlay.h"

#include "platform/render/FrameRateCounter.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace longshot {
namespace {

// Layout units (1280 x 720 reference). The small rows are as high as the corner allows: the
// frame rate and four of them fill it up to the scope's wind dial.
constexpr float kMargin = 8, kWidth = 200, kPadding = 4;
constexpr float kLineHeight = 28, kFontSize = 20;
constexpr float kSmallLineHeight = 16, kSmallFontSize = 14;

constexpr DrawColor kGreen{0.6f, 1.0f, 0.6f, 1};
constexpr DrawColor kRed{1.0f, 0.35f, 0.3f, 1};

// Serves both the plate's height and the placing of each row, so the two always add up.
float HeightOf(const OverlayLine& line) { return line.small ? kSmallLineHeight : kLineHeight; }

}  // namespace

std::string FrameRateLine(const FrameRateCounter& counter) {
    return fmt::format("{:.0f} FPS  {:.1f} ms", counter.framesPerSecond(), counter.milliseconds());
}

std::vector<OverlayLine> NetworkLines(const std::optional<LinkFigures>& figures) {
    if (!figures) return {OverlayLine(kNoNetworkText, true)};
    // One verdict for the whole link: its rows turn red together.
    const bool red = LinkInTrouble(*figures);
    std::vector<OverlayLine> lines;
    for (std::string& row : LinkFigureRows(*figures)) lines.emplace_back(std::move(row), true, red);
    return lines;
}

void AddFrameRateOverlay(DrawList& list, const std::vector<OverlayLine>& lines, int windowWidth,
                         int windowHeight) {
    const float unit = CanvasScale(windowWidth, windowHeight);  // window pixels a layout unit
    float linesHeight = 0;
    for (const OverlayLine& line : lines) linesHeight += HeightOf(line);
    DrawWidget plate;
    plate.name = "FrameRate";
    plate.width = kWidth * unit;
    plate.height = (linesHeight + 2 * kPadding) * unit;
    plate.x = static_cast<float>(windowWidth) - (kMargin + kWidth) * unit;
    plate.y = kMargin * unit;
    plate.color = {0, 0, 0, 0.65f};
    plate.outline = {plate.x, plate.y, plate.x + plate.width, plate.y, plate.x + plate.width,
                     plate.y + plate.height, plate.x, plate.y + plate.height};
    list.overlay.push_back(plate);
    // Y grows upwards, so rows are stacked downwards from here. At a unit of 1, one large and four
    // small rows make a plate 28 + 64 + 8 = 100 high from y = 8; top starts at 104 and the rows'
    // lower edges fall at 76, 60, 44, 28 and 12.
    float top = plate.y + plate.height - kPadding * unit;
    for (const OverlayLine& line : lines) {
        DrawWidget text;
        text.kind = DrawWidget::Kind::Text;
        text.name = "FrameRate";
        text.width = plate.width;
        text.height = HeightOf(line) * unit;
        text.x = plate.x;
        text.y = top - text.height;
        top = text.y;
        text.color = line.red ? kRed : kGreen;
        text.fontSize = (line.small ? kSmallFontSize : kFontSize) * unit;
        text.alignment = TextAnchor::MiddleCenter;
        text.text = line.text;
        list.overlay.push_back(std::move(text));
    }
}

}  // namespace longshot
