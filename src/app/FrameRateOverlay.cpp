#include "app/FrameRateOverlay.h"

#include "platform/render/FrameRateCounter.h"
#include "platform/ui/RectTransform.h"

#include <fmt/format.h>

namespace longshot {
namespace {

// Layout units (1280 x 720 reference).
constexpr float kMargin = 8, kWidth = 200, kLineHeight = 28, kPadding = 4, kFontSize = 20;

}  // namespace

std::string FrameRateLine(const FrameRateCounter& counter) {
    return fmt::format("{:.0f} FPS  {:.1f} ms", counter.framesPerSecond(), counter.milliseconds());
}

void AddFrameRateOverlay(DrawList& list, const std::vector<std::string>& lines, int windowWidth,
                         int windowHeight) {
    const float unit = CanvasScale(windowWidth, windowHeight);  // window pixels a layout unit
    DrawWidget plate;
    plate.name = "FrameRate";
    plate.width = kWidth * unit;
    plate.height = (kLineHeight * static_cast<float>(lines.size()) + 2 * kPadding) * unit;
    plate.x = static_cast<float>(windowWidth) - (kMargin + kWidth) * unit;
    plate.y = kMargin * unit;
    plate.color = {0, 0, 0, 0.65f};
    plate.outline = {plate.x, plate.y, plate.x + plate.width, plate.y, plate.x + plate.width,
                     plate.y + plate.height, plate.x, plate.y + plate.height};
    list.overlay.push_back(plate);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        DrawWidget text;
        text.kind = DrawWidget::Kind::Text;
        text.name = "FrameRate";
        text.width = plate.width;
        text.height = kLineHeight * unit;
        text.x = plate.x;
        text.y = plate.y + plate.height - kPadding * unit - static_cast<float>(i + 1) * text.height;
        text.color = {0.6f, 1.0f, 0.6f, 1};
        text.fontSize = kFontSize * unit;
        text.alignment = TextAnchor::MiddleCenter;
        text.text = lines[i];
        list.overlay.push_back(std::move(text));
    }
}

}  // namespace longshot
