// Where the frame-rate overlay lies: in the window's bottom-right corner, over no text or control
// of the main menu or of the battle's scope view, on windows from 4:3 to 21:9, and still so with
// a second line of figures. The screens are laid out headless, as the window would show them:
// the menu at the window's size, the battle at its own resolution scaled to the window.
#include "app/FrameRateOverlay.h"
#include "battle/GUIControl.h"
#include "menu/content/LevelLayout.h"
#include "platform/render/DrawListExtraction.h"
#include "scenes/LevelScene.h"
#include "scenes/SceneFixture.h"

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

class FrameRateOverlayPlace : public SceneFixture, public ::testing::WithParamInterface<Window> {
protected:
    // The plate of the overlay with two lines, for this window.
    Box Overlay() const {
        DrawList list;
        AddFrameRateOverlay(list, {"60 FPS  16.7 ms", "RTT 35 ms  loss 0 %"}, GetParam().width,
                            GetParam().height);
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

}  // namespace
}  // namespace longshot::test
