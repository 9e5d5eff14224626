// Widgets laid out on the 1280 x 720 reference canvas and scaled to screens of other sizes.
#include "UiFixture.h"

#include <cstdio>
#include <functional>

namespace longshot::test {
namespace {

// Comparing text checks four numbers at once and gives a readable failure. %g keeps six
// significant digits, which hides the small rounding errors of scales such as 0.8.
std::string Describe(const Rect& r) {
    char text[80];
    std::snprintf(text, sizeof text, "%g,%g %gx%g", r.x, r.y, r.width, r.height);
    return text;
}

struct LayoutCase {
    const char* name;
    int screenWidth, screenHeight;
    // Applied to a widget of zero size at the panel's corner, and expected to set the whole
    // placement itself.
    std::function<void(RectTransform&)> place;
    std::string screenRect;
};

class Layout : public UiFixture, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(Layout, ScreenRect) {
    const LayoutCase& c = GetParam();
    // Replaces the 1280 x 720 set by the fixture.
    engine.SetResolution(c.screenWidth, c.screenHeight, false);
    // Inside a panel that fills the canvas but for a 40-unit margin.
    auto* panel = GameObject::Create("Panel")->AddComponent<RectTransform>();
    panel->Stretch();
    // With the anchors at the parent's corners, sizeDelta is added to the parent's size: 1280 - 80
    // = 1200 and 720 - 80 = 640. On the reference screen the panel therefore spans 40 to 1240
    // across and 40 to 680 up.
    panel->sizeDelta = {-80, -80};
    auto* widget = Widget("W", &panel->gameObject(), 0, 0, 0, 0)->GetComponent<RectTransform>();
    c.place(*widget);
    EXPECT_EQ(Describe(widget->screenRect()), c.screenRect) << c.name;
}

// Offsets are measured from the panel's top-right corner to the widget's own: 1240 - 10 - 100 =
// 1130 and 680 - 20 - 50 = 610. At 1024 x 768 the scale is 0.8 and the canvas 960 units high, so
// the bottom edge is at (920 - 20 - 50) * 0.8 = 680.
const auto topRight = [](RectTransform& r) { r.Place({1, 1}, {-10, -20}, {100, 50}); };
const auto centred = [](RectTransform& r) { r.Place({0.5f, 0.5f}, {0, 0}, {200, 100}); };
const auto stretched = [](RectTransform& r) { r.Stretch({0, 0}, {0.5f, 1}); };
const auto offPivot = [](RectTransform& r) {
    r.anchorMin = r.anchorMax = {0, 0};
    // The pivot, not the corner, lands at the offset: 40 + 100 = 140 on both axes, less half the
    // size, gives 130,120.
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {100, 100};
    r.sizeDelta = {20, 40};
};

INSTANTIATE_TEST_SUITE_P(
    Table, Layout,
    ::testing::Values(
        LayoutCase{"corner widget, reference screen", 1280, 720, topRight, "1130,610 100x50"},
        LayoutCase{"corner widget, twice the reference", 2560, 1440, topRight, "2260,1220 200x100"},
        LayoutCase{"corner widget keeps to its corner on a 4:3 screen", 1024, 768, topRight,
                   "904,680 80x40"},
        LayoutCase{"centred widget, reference screen", 1280, 720, centred, "540,310 200x100"},
        LayoutCase{"centred widget, twice the reference", 2560, 1440, centred, "1080,620 400x200"},
        LayoutCase{"stretched over the left half of its parent", 1280, 720, stretched,
                   "40,40 600x640"},
        LayoutCase{"stretched, twice the reference", 2560, 1440, stretched, "80,80 1200x1280"},
        LayoutCase{"pivot in the middle of the widget", 1280, 720, offPivot, "130,120 20x40"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// The smaller of the two ratios wins. For 1024 x 768 they are 0.8 and about 1.07, for 2960 x 1440
// about 2.31 and 2; the larger one would push part of the canvas off the screen.
TEST_F(UiFixture, CanvasScaleFitsTheWholeReferenceCanvasOnScreen) {
    EXPECT_FLOAT_EQ(CanvasScale(1280, 720), 1.0f);
    EXPECT_FLOAT_EQ(CanvasScale(1920, 1080), 1.5f);
    EXPECT_FLOAT_EQ(CanvasScale(1024, 768), 0.8f);   // width decides: the canvas grows taller
    EXPECT_FLOAT_EQ(CanvasScale(2960, 1440), 2.0f);  // height decides: the canvas grows wider
}

}  // namespace
}  // namespace longshot::test
