// What the widgets hold: texts up to the first NUL, clamped values, fill shapes, group alpha, and
// the dump of the active widget tree.
#include "UiFixture.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTree.h"

#include <cmath>
#include <cstdio>
#include <limits>

namespace longshot::test {
namespace {

// Checks what widgets make of the values written to them, mostly on bare objects in a fresh
// engine: the text shown, clamped amounts, the outline of a partly filled image and the combined
// alpha of nested groups. The last test builds a small menu through UiFixture and compares its
// whole text dump, where several of these rules meet. Outline turns polygon points into short
// strings so that the expected shapes can be written as table entries.
TEST(Text, ShowsUpToTheFirstNul) {
    Engine engine;
    auto* text = GameObject::Create("Name")->AddComponent<Text>();
    // The length is passed because a plain literal would end at the first NUL; 6 letters and 10
    // NULs make the 16 characters checked below.
    text->text = std::string("Sniper\0\0\0\0\0\0\0\0\0\0", 16);
    EXPECT_EQ(text->shownText(), "Sniper");
    EXPECT_EQ(text->text.size(), 16u) << "the field keeps what was assigned";
    // A NUL in first place hides everything after it, so the shown text is empty although the
    // field holds four characters.
    text->text = std::string("\0abc", 4);
    EXPECT_EQ(text->shownText(), "");
    text->text = "no padding";
    EXPECT_EQ(text->shownText(), "no padding");
}

// Covers plain assignment as well as += and -=, since a compound write that skipped the clamp
// would leave the value outside 0 to 1.
TEST(UnitFloat, ClampsEveryWrite) {
    // NaN compares false with everything, so a clamp built from simple comparisons could let it
    // through; here it must read back as 0.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float written, read;
    } cases[] = {{-0.5f, 0}, {0, 0},   {0.25f, 0.25f}, {1, 1},
                 {1.5f, 1},  {nan, 0}, {inf, 1},       {-inf, 0}};
    Engine engine;
    auto* image = GameObject::Create("Fill")->AddComponent<Image>();
    for (const auto& c : cases) {
        image->fillAmount = c.written;
        EXPECT_EQ(float(image->fillAmount), c.read) << "written " << c.written;
    }
    auto* slider = image->gameObject().AddComponent<Slider>();
    // From 0, 99 steps reach 0.9999 and the hundredth would give 1.01, so the value must stop at
    // exactly 1.
    for (int tick = 0; tick < 100; ++tick)
        slider->value += 0.0101f;  // a bar animation overshooting
    EXPECT_EQ(float(slider->value), 1.0f);
    EXPECT_FLOAT_EQ(1 - slider->value, 0.0f);
    // 1 - 3 would be -2, so the lower bound has to hold for a subtraction too.
    slider->value -= 3;
    EXPECT_EQ(float(slider->value), 0.0f);
}

// Outline points as "x,y x,y ...", rounded to tenths.
std::string Outline(const std::vector<Vector2>& points) {
    std::string out;
    for (const Vector2& p : points) {
        // Room for the separator, the comma and two %g numbers, which take at most 13 characters
        // each.
        char text[40];
        std::snprintf(text, sizeof text, "%s%g,%g", out.empty() ? "" : " ",
                      std::round(p.x * 10) / 10 + 0.0f,
                      std::round(p.y * 10) / 10 + 0.0f);  // no "-0"
        out += text;
    }
    return out;
}

// Origin picks the edge or corner the fill grows from. Horizontal at 0.25 covers x 0 to 25 from
// origin 0, but 75 to 100 from origin 1. In the Radial180 row the pivot is the bottom middle, and
// half of the half turn, counter-clockwise from the right, sweeps 90 degrees and covers the right
// half. A Simple image ignores the amount, and a full ring gives the plain rectangle without its
// centre point.
TEST(Image, FilledOutlineFollowsMethodOriginAndAmount) {
    Engine engine;
    auto* image = GameObject::Create("Ring")->AddComponent<Image>();
    // With sides of 100, a linear fill amount reads directly as a percentage in the expected
    // coordinates.
    const Rect r{0, 0, 100, 100};
    const struct {
        ImageType type;
        FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        const char* outline;
    } cases[] = {
        {ImageType::Simple, FillMethod::Horizontal, 0, true, 0.0f, "0,0 100,0 100,100 0,100"},
        {ImageType::Filled, FillMethod::Horizontal, 0, true, 0.25f, "0,0 25,0 25,100 0,100"},
        {ImageType::Filled, FillMethod::Horizontal, 1, true, 0.25f, "75,0 100,0 100,100 75,100"},
        {ImageType::Filled, FillMethod::Vertical, 1, true, 0.5f, "0,50 100,50 100,100 0,100"},
        {ImageType::Filled, FillMethod::Vertical, 0, true, 0.0f, ""},
        // A quarter of a clockwise ring from the bottom: centre, bottom middle, corner, left
        // middle.
        {ImageType::Filled, FillMethod::Radial360, 0, true, 0.25f, "50,50 50,0 0,0 0,50"},
        {ImageType::Filled, FillMethod::Radial360, 0, false, 0.125f, "50,50 50,0 100,0"},
        {ImageType::Filled, FillMethod::Radial360, 2, true, 1.0f, "0,0 100,0 100,100 0,100"},
        // Half a quarter turn about the bottom-left corner, clockwise from straight up.
        {ImageType::Filled, FillMethod::Radial90, 0, true, 0.5f, "0,0 0,100 100,100"},
        {ImageType::Filled, FillMethod::Radial180, 0, false, 0.5f, "50,0 100,0 100,100 50,100"},
    };
    // One image serves all rows, so every fill field is set again each time and nothing carries
    // over from the row before.
    for (const auto& c : cases) {
        image->type = c.type;
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        EXPECT_EQ(Outline(image->FilledOutline(r)), c.outline)
            << "method " << int(c.method) << " origin " << c.origin << " amount " << c.amount;
    }
}

TEST(CanvasGroup, AlphaMultipliesDownTheHierarchyAndDisabledGroupsDoNotCount) {
    Engine engine;
    GameObject* outer = GameObject::Create("Outer");
    GameObject* inner = GameObject::Create("Inner");
    inner->transform().SetParent(&outer->transform());
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    auto* group = inner->AddComponent<CanvasGroup>();
    group->alpha = 0.5f;
    // The object's own group counts along with its parent's: 0.5 * 0.5 = 0.25. Once the inner
    // group is disabled only the outer 0.5 remains.
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.25f);
    group->SetEnabled(false);
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(*inner), 0.5f);
}

TEST_F(UiFixture, DumpListsActiveWidgetsInDrawingOrder) {
    GameObject* menu = Widget("Menu", nullptr, 0, 0, 1280, 720);
    menu->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* holder = GameObject::Create("Holder");  // no widget: not listed, its widgets are
    holder->transform().SetParent(&menu->transform());
    auto* title = Widget("Title", holder, 0, 0, 10, 10)->AddComponent<Text>();
    // The length of 21 reaches past the NUL, so the dump has to cut the text there itself; the
    // newline and quotes before it must come out escaped to keep the entry on one line.
    title->text = std::string("Two\nlines \"quoted\"\0pad", 21);
    auto* fill = Widget("Fill", menu, 0, 0, 10, 10)->AddComponent<Image>();
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.25f;
    Widget("Bar", menu, 0, 0, 10, 10)->AddComponent<Slider>()->value = 0.75f;
    ClickCounter("Play", menu, 0, 0, 10, 10)->interactable = false;
    // Inactive, so it must leave no line in the dump.
    Widget("Hidden", menu, 0, 0, 10, 10)->SetActive(false);
    // A player's name from the network: a terminal must not take it for commands.
    Widget(std::string("Row\0\x1b", 5), menu, 0, 0, 10, 10)->AddComponent<Text>()->text =
        "Ann\x1b[2J\rBob";
    // Title is indented directly under Menu because the holder adds no level. Alpha is printed on
    // the group's own line and not repeated for its children. The row's name keeps its NUL as
    // \x00, whereas a text ends at one, and other control characters appear as two hex digits,
    // such as \x0d for the carriage return.
    EXPECT_EQ(DumpWidgets(engine),
              "Menu alpha 0.50\n"
              "  Title text \"Two\\nlines \\\"quoted\\\"\"\n"
              "  Fill fill 0.25\n"
              "  Bar slider 0.75\n"
              "  Play button unpressable\n"
              "  Row\\x00\\x1b text \"Ann\\x1b[2J\\x0dBob\"\n");
}

}  // namespace
}  // namespace longshot::test
