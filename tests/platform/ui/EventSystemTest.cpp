// Which widget a pointer reaches: clicks on the top-most pressable button, drags with their deltas
// to the widget they began on, nothing for inactive or unpressable ones.
#include "UiFixture.h"

#include "platform/input/Input.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"

#include <cstdio>
#include <functional>

namespace longshot::test {
namespace {

// Scene: "Back" (0,0 200x200) with a child "Child" (50,50 100x100), then a later root "Front"
// (100,100 200x200) over both. Each case changes the scene, then clicks at a pixel.
struct ClickCase {
    // Shown in the failure message only, because the generated test names are just "case0",
    // "case1" and so on.
    const char* name;
    // Runs once all three buttons exist and before the click, so a case may alter any of them but
    // can't affect how they were built.
    std::function<void(GameObject& back, GameObject& child, GameObject& front)> change;
    Vector2 at;
    // Names in click order. An empty list means that no button may react, not even one lower down.
    std::vector<std::string> clicked;
};

class Clicks : public UiFixture, public ::testing::WithParamInterface<ClickCase> {};

// The three squares overlap in steps: (20,20) lies in Back alone, (60,60) in Back and Child,
// (120,120) in all three and (250,250) in Front alone. A case picks its pixel by which buttons
// should compete for it.
TEST_P(Clicks, ReachTheTopMostPressableButton) {
    Button* back = ClickCounter("Back", nullptr, 0, 0, 200, 200);
    Button* child = ClickCounter("Child", &back->gameObject(), 50, 50, 100, 100);
    // Front must be created last: both it and Back are roots, and the cases at (120,120) rely on
    // the later root lying on top.
    Button* front = ClickCounter("Front", nullptr, 100, 100, 200, 200);
    GetParam().change(back->gameObject(), child->gameObject(), front->gameObject());
    Click(GetParam().at);
    EXPECT_EQ(clicks, GetParam().clicked) << GetParam().name;
}

// Shared by the cases that test the scene as built. It has to stand above the table, which copies
// it into each of those cases.
const auto nothing = [](GameObject&, GameObject&, GameObject&) {};

INSTANTIATE_TEST_SUITE_P(
    Table, Clicks,
    ::testing::Values(ClickCase{"only the back button there", nothing, {20, 20}, {"Back"}},
                      ClickCase{"a child lies over its parent", nothing, {60, 60}, {"Child"}},
                      ClickCase{"a later root lies over an earlier one and its children",
                                nothing,
                                {120, 120},
                                {"Front"}},
                      ClickCase{"outside every button", nothing, {500, 500}, {}},
                      ClickCase{"the edge belongs to the widget", nothing, {300, 300}, {"Front"}},
                      ClickCase{"an unpressable front button lets the one below take it",
                                [](GameObject&, GameObject&, GameObject& f) {
                                    // The object stays active and keeps its place on top, yet the
                                    // press falls through it. At (120,120) the next button down is
                                    // Child, which in turn lies over Back, so Child is expected
                                    // and not Back.
                                    f.GetComponent<Button>()->interactable = false;
                                },
                                {120, 120},
                                {"Child"}},
                      ClickCase{"an inactive button gets nothing",
                                [](GameObject&, GameObject&, GameObject& f) { f.SetActive(false); },
                                {250, 250},
                                {}},
                      ClickCase{"a button inside an inactive parent gets nothing",
                                [](GameObject& b, GameObject&, GameObject&) { b.SetActive(false); },
                                {60, 60},
                                {}},
                      ClickCase{"a disabled button component gets nothing",
                                [](GameObject& b, GameObject&, GameObject&) {
                                    // This switches off the component while the object stays
                                    // active, unlike the inactive cases above. Only Back covers
                                    // (20,20), so an empty result can't come from another button
                                    // taking the click.
                                    b.GetComponent<Button>()->SetEnabled(false);
                                },
                                {20, 20},
                                {}},
                      ClickCase{"a non-interactable group makes its subtree unpressable",
                                [](GameObject& b, GameObject&, GameObject&) {
                                    // The group sits on Back but the click lands on Child, whose
                                    // own flag is still true, so the group has to count for
                                    // descendants. Back lies under the same pixel and is in the
                                    // group too, so the click doesn't fall through to it.
                                    b.AddComponent<CanvasGroup>()->interactable = false;
                                },
                                {60, 60},
                                {}},
                      ClickCase{
                          "a group that lets the pointer through passes it to what lies below",
                          [](GameObject&, GameObject&, GameObject& f) {
                              // Front's button is still interactable here. The group alone takes
                              // it out of the search for a target, with the same outcome as an
                              // unpressable Front.
                              f.AddComponent<CanvasGroup>()->blocksRaycasts = false;
                          },
                          {120, 120},
                          {"Child"}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// A covers x from 0 to 100 and B from 200 to 300. The pointer goes down at x = 50 and up at x =
// 250, so A sees a press without a release and B a release without a press, and neither may click.
TEST_F(UiFixture, AClickNeedsTheReleaseOverThePressedButton) {
    ClickCounter("A", nullptr, 0, 0, 100, 100);
    ClickCounter("B", nullptr, 200, 0, 100, 100);
    events.PointerDown({50, 50});
    // A frame runs after each pointer call, so that press, move and release are handled in
    // separate steps.
    Frame();
    events.PointerMove({250, 50});
    Frame();
    events.PointerUp({250, 50});
    Frame();
    EXPECT_TRUE(clicks.empty()) << "released over another button";

    // A cancelled touch clicks nothing either.
    Input::Push({0, TouchPhase::Began, {50, 50}});
    Frame();
    // The touch ends at the very pixel where it began, still over A, so its position would allow a
    // click. Only the Canceled phase rules it out.
    Input::Push({0, TouchPhase::Canceled, {50, 50}});
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFixture, AButtonMadeUnpressableWhileHeldDoesNotClick) {
    Button* button = ClickCounter("A", nullptr, 0, 0, 100, 100);
    events.PointerDown({50, 50});
    Frame();
    // The frame above has already handled the press while the button was pressable. The flag
    // therefore has to be checked again at the release, not just when the pointer goes down.
    button->interactable = false;
    events.PointerUp({50, 50});
    Frame();
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiFixture, PressRespectsInteractableAndActivity) {
    Button* button = ClickCounter("A", nullptr, 0, 0, 100, 100);
    // Press is called directly, without a pointer or a frame, and its result tells whether the
    // press was accepted.
    EXPECT_TRUE(button->Press());
    button->interactable = false;
    EXPECT_FALSE(button->Press());
    button->interactable = true;
    button->gameObject().SetActive(false);
    EXPECT_FALSE(button->Press());
    // A single entry shows that the two refused presses returned false without running onClick.
    EXPECT_EQ(clicks, std::vector<std::string>{"A"});
}

// The second argument tells the fingers apart. Each release must be matched with the press of the
// same finger: if both shared one state, the press on B would replace the one on A and a click
// would be lost.
TEST_F(UiFixture, TwoFingersClickTwoButtonsInOneFrame) {
    ClickCounter("A", nullptr, 0, 0, 100, 100);
    ClickCounter("B", nullptr, 200, 0, 100, 100);
    events.PointerDown({50, 50}, 0);
    events.PointerDown({250, 50}, 1);
    Frame();
    events.PointerUp({50, 50}, 0);
    events.PointerUp({250, 50}, 1);
    Frame();
    // Compared as a sequence: the clicks come in the order in which the releases were pushed.
    EXPECT_EQ(clicks, (std::vector<std::string>{"A", "B"}));
}

// Notes every drag event it gets as "<name> begin|drag|end dx,dy".
class DragLog : public Component, public DragHandler {
public:
    explicit DragLog(std::vector<std::string>& log) : log_(log) {}
    void OnBeginDrag(const PointerEventData& e) override { Note("begin", e); }
    void OnDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnEndDrag(const PointerEventData& e) override { Note("end", e); }

private:
    // %g drops trailing zeros, so a delta of 25.0 is logged as "25" and the expected strings can
    // stay short. A line longer than the buffer would be cut, not overrun it.
    void Note(const char* what, const PointerEventData& e) {
        char line[64];
        std::snprintf(line, sizeof line, "%s %s %g,%g", gameObject().name.c_str(), what, e.delta.x,
                      e.delta.y);
        log_.push_back(line);
    }
    // A reference, so that several widgets can write to one log and the test sees their events in
    // a single order. The vector belongs to the test.
    std::vector<std::string>& log_;
};

// Each delta is counted from the last position reported, not from the press. From (50,50) to
// (75,50) gives 25,0, then (76,51) gives 1,1. The two moves of one frame end at (160,40), which
// gives 84,-11, and the release at (161,40) adds 1,0.
TEST_F(UiFixture, DragsCarryTheMovementSinceTheLastEventToTheWidgetTheyBeganOn) {
    std::vector<std::string> log;
    Widget("Dial", nullptr, 0, 0, 100, 100)->AddComponent<DragLog>(log);
    Widget("Other", nullptr, 100, 0, 100, 100)->AddComponent<DragLog>(log);
    events.PointerDown({50, 50});
    Frame();
    EXPECT_TRUE(log.empty()) << "a press alone is no drag";
    events.PointerMove({75, 50});
    Frame();
    events.PointerMove({76, 51});
    Frame();
    Frame();                        // no movement, no event
    events.PointerMove({150, 40});  // over the other widget: the drag stays
    events.PointerMove({160, 40});  // merged with the move before, as a frame's touch
    Frame();
    // The pointer is at x = 160 by now, inside Other, which spans 100 to 200. The target was fixed
    // when the drag began.
    EXPECT_EQ(events.DragTarget()->name, "Dial");
    // The release moves the pointer by one more pixel. That movement arrives with the end event,
    // without a separate drag event before it.
    events.PointerUp({161, 40});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Dial begin 25,0", "Dial drag 1,1", "Dial drag 84,-11",
                                             "Dial end 1,0"}));
    EXPECT_EQ(events.DragTarget(), nullptr);
}

TEST_F(UiFixture, ADragStopsReachingAWidgetOnceItIsHidden) {
    std::vector<std::string> log;
    GameObject* dial = Widget("Dial", nullptr, 0, 0, 100, 100);
    dial->AddComponent<DragLog>(log);
    events.PointerDown({50, 50});
    Frame();
    events.PointerMove({60, 50});
    Frame();
    // Hidden in the middle of the drag, after its begin event was delivered. Neither the later
    // move nor the release is logged, so a handler can't count on an end event for every begin.
    dial->SetActive(false);
    events.PointerMove({70, 50});
    Frame();
    events.PointerUp({70, 50});
    Frame();
    EXPECT_EQ(log, std::vector<std::string>{"Dial begin 10,0"});
}

// Both points lie inside Knob, which spans 10 to 60 on each axis of the panel. Knob has no drag
// handler, so the events climb to Panel, while the click stays with Knob: one gesture can serve
// two widgets.
TEST_F(UiFixture, ADragOnAChildWithoutAHandlerGoesToTheNearestAncestorWithOne) {
    std::vector<std::string> log;
    GameObject* panel = Widget("Panel", nullptr, 0, 0, 400, 400);
    panel->AddComponent<DragLog>(log);
    ClickCounter("Knob", panel, 10, 10, 50, 50);
    events.PointerDown({20, 20});
    Frame();
    events.PointerMove({20, 30});
    Frame();
    // Released where the last move ended, so the end event carries 0,0.
    events.PointerUp({20, 30});
    Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"Panel begin 0,10", "Panel end 0,0"}));
    EXPECT_EQ(clicks, std::vector<std::string>{"Knob"})
        << "released over the knob it was pressed on";
}

}  // namespace
}  // namespace longshot::test
