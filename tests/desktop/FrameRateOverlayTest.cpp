// The frame-rate overlay: where it lies (in the window's bottom-right corner, over no text or
// control of the main menu or of the battle's scope view, on windows from 4:3 to 21:9, with the
// frame rate and the network's rows), and how it looks over the scope's corner, green on a sound
// link and red on a link in trouble. The screens are laid out headless, as the window would show
// them: the menu at the window's size, the battle at its own resolution scaled to the window.
#include "app/FrameRateOverlay.h"
#include "app/WindowSession.h"
#include "battle/GUIControl.h"
#include "menu/content/LevelLayout.h"
#include "platform/render/DrawListExtraction.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneFixture.h"
#include "support/TempDir.h"
#include "tests/desktop/WindowedSceneFixture.h"
#include "tests/desktop/PictureCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace longshot::test {
namespace {

struct Box {
    float left, bottom, right, top;  // window pixels from the bottom-left corner
    bool Overlaps(const Box& o) const {
        return left < o.right && o.left < right && bottom < o.top && o.bottom < top;
    }
};

struct Window {
    int width, height;
};

// Figures as wide as they get in play: a slow round trip, a long silence, a busy link.
LinkFigures WideFigures() {
    LinkFigures figures;
    figures.master = false;
    figures.roundTripMilliseconds = 1234;
    figures.perSecond = {120, 18'700, 95, 118'400, 14, 3};
    figures.silentSeconds = 12.5;
    return figures;
}

std::vector<OverlayLine> OverlayLines(const LinkFigures& figures) {
    std::vector<OverlayLine> lines{"60 FPS  16.7 ms"};
    for (OverlayLine& line : NetworkLines(figures)) lines.push_back(std::move(line));
    return lines;
}

class FrameRateOverlayPlace : public SceneFixture, public ::testing::WithParamInterface<Window> {
protected:
    // The plate of the overlay with all its lines, for this window.
    Box Overlay() const {
        DrawList list;
        AddFrameRateOverlay(list, OverlayLines(WideFigures()), GetParam().width, GetParam().height);
        const DrawWidget& plate = list.overlay.front();
        return {plate.x, plate.y, plate.x + plate.width, plate.y + plate.height};
    }

    // Every widget a player reads or presses, in window pixels: all but those as wide or as
    // high as the window (backdrops, bars, masks), which the overlay may lie over.
    void ExpectClearOfTheScreen(const char* screen) {
        const DrawList list = ExtractDrawList(engine);
        const float toWindowX = list.canvasScale * static_cast<float>(GetParam().width) /
                                static_cast<float>(list.screenWidth);
        const float toWindowY = list.canvasScale * static_cast<float>(GetParam().height) /
                                static_cast<float>(list.screenHeight);
        const Box overlay = Overlay();
        int checked = 0;
        for (const DrawWidget& w : list.widgets) {
            const Box box{w.x * toWindowX, w.y * toWindowY, (w.x + w.width) * toWindowX,
                          (w.y + w.height) * toWindowY};
            const bool acrossTheWindow = box.right - box.left >= GetParam().width - 1.0f ||
                                         box.top - box.bottom >= GetParam().height - 1.0f;
            const bool blank = w.kind == DrawWidget::Kind::Text && w.text.empty();
            if (acrossTheWindow || blank || w.color.a <= 0) continue;
            ++checked;
            EXPECT_FALSE(box.Overlaps(overlay))
                << screen << ": \"" << w.name << "\" (" << box.left << ", " << box.bottom
                << ") to (" << box.right << ", " << box.top << ") under the overlay ("
                << overlay.left << ", " << overlay.bottom << ") to (" << overlay.right << ", "
                << overlay.top << ")";
        }
        EXPECT_GT(checked, 10) << screen;
    }
};

TEST_P(FrameRateOverlayPlace, LiesInTheBottomRightCornerOverNoTextOrControl) {
    const Box overlay = Overlay();
    EXPECT_GT(overlay.right, GetParam().width * 0.95f);
    EXPECT_LT(overlay.bottom, GetParam().height * 0.05f);

    engine.SetResolution(GetParam().width, GetParam().height, false);
    LoadMenu();
    Menu().ShowMainMenu();
    engine.Step(kFrame);
    ExpectClearOfTheScreen("the main menu");

    engine.LoadScene(LevelSceneName(0));
    for (int i = 0; i < 3; ++i) engine.Step(kFrame);
    auto& display = *GameObject::Find("Main Camera")->GetComponent<GUIControl>();
    display.HelpHide();
    display.SetBinocularOff();
    engine.Step(kFrame);
    ExpectClearOfTheScreen("the scope");
}

INSTANTIATE_TEST_SUITE_P(Windows, FrameRateOverlayPlace,
                         ::testing::Values(Window{1280, 720}, Window{1024, 768},
                                           Window{2560, 1080}, Window{1366, 768}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

// The overlay as the window draws it over the scope's bottom-right corner (the battle entered
// from the menu, at its own resolution scaled to a 1280 x 720 window); the picture is that
// corner, where the plate lies with the wind dial and the health bar beside it.
class FrameRateOverlayPicture : public WindowedSceneFixture {
protected:
    void SetUp() override {
        WindowedSceneFixture::SetUp();
        LoadMenu();
        engine.LoadScene(LevelSceneName(0));
        for (int i = 0; i < 3; ++i) engine.Step(kFrame);
        auto& display = *GameObject::Find("Main Camera")->GetComponent<GUIControl>();
        display.HelpHide();
        display.SetBinocularOff();
        engine.Step(kFrame);
    }

    // The corner of the frame with the overlay of these lines over the scope.
    RgbaImage Corner(const std::vector<OverlayLine>& lines) {
        DrawList list = ExtractDrawList(engine);
        AddFrameRateOverlay(list, lines, 1280, 720);
        module_->window().Present(list);
        desktop::FramePixels frame;
        EXPECT_TRUE(module_->window().ReadFrame(frame));
        EXPECT_EQ(frame.width, 1280);
        EXPECT_EQ(frame.height, 720);
        constexpr int kCornerWidth = 320, kCornerHeight = 160;
        RgbaImage corner{kCornerWidth, kCornerHeight, {}};
        corner.pixels.reserve(std::size_t{4} * kCornerWidth * kCornerHeight);
        // Rows from the top, as the frame's are.
        for (int y = frame.height - kCornerHeight; y < frame.height; ++y) {
            const auto row = frame.rgba.begin() + (static_cast<std::ptrdiff_t>(y) * frame.width +
                                                   (frame.width - kCornerWidth)) * 4;
            corner.pixels.insert(corner.pixels.end(), row, row + kCornerWidth * 4);
        }
        return corner;
    }

};

TEST_F(FrameRateOverlayPicture, NetworkRowsGreenOnASoundLinkAndRedOnOneInTrouble) {
    LinkFigures sound;
    sound.master = false;
    sound.roundTripMilliseconds = 38;
    sound.perSecond = {10, 620, 30, 4'150, 0, 0};
    sound.silentSeconds = 0.02;
    ASSERT_FALSE(LinkInTrouble(sound));
    EXPECT_TRUE(MatchesPicture(Corner(OverlayLines(sound)), "overlay_network"));

    LinkFigures troubled = WideFigures();
    ASSERT_TRUE(LinkInTrouble(troubled));
    EXPECT_TRUE(MatchesPicture(Corner(OverlayLines(troubled)), "overlay_network_red"));
}

}  // namespace
}  // namespace longshot::test
