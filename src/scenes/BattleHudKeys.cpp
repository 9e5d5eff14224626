// The battle's keys on the desktop: Space, B, M and Tab press the buttons they stand for,
// Escape closes the panel on top, and the help screen lists them. Bound once every panel and
// button is built, so the back key's list follows their drawing order.
#include <string_view>
#include <utility>

#include "platform/engine/GameObject.h"
#include "platform/ui/BackKey.h"
#include "platform/ui/Button.h"
#include "platform/ui/ButtonKeys.h"
#include "scenes/LevelSceneParts.h"
#include "text/OwnTexts.h"

namespace longshot::level_scene {
namespace {

constexpr Color kHint{0.8f, 0.8f, 0.8f, 1.0f};  // quieter than the help's own text

struct KeyButton {
    Key key;
    const char* button;
};
// B is the view switch, whichever of its two buttons is shown.
constexpr KeyButton kKeyButtons[] = {{Key::Space, "ButtonFire"},
                                     {Key::B, "ButtonBinocularOn"},
                                     {Key::B, "ButtonBinocularOff"},
                                     {Key::M, "ButtonDislocation"},
                                     {Key::Tab, "ShowScoreTable"}};

Ref<Button> ButtonOf(Transform& canvas, std::string_view path) {
    Transform* found = canvas.Find(path);
    return found ? found->gameObject().GetComponent<Button>() : nullptr;
}

GameObject* Child(Transform& canvas, std::string_view path) {
    Transform* found = canvas.Find(path);
    return found ? &found->gameObject() : nullptr;
}

// A back-key action that presses the button as a click would, so Escape can do only what the
// button can do at that moment (nothing while it is hidden).
std::function<void()> PressOf(Ref<Button> button) {
    return [button = std::move(button)] {
        if (Button* live = button.get()) live->Press();
    };
}

}  // namespace

void BuildKeys(BattleBuild& build) {
    Transform& canvas = *build.canvas;
    GameObject& root = canvas.gameObject();

    auto* keys = root.AddComponent<ButtonKeys>();
    for (const KeyButton& bound : kKeyButtons)
        keys->bindings.push_back({bound.key, ButtonOf(canvas, bound.button)});

    // Escape closes the panel on top: the help screen as its OK does, the armour offer as its
    // time running out does, the score table as the score button does (so the respawn wait and
    // the final table stay, each with its own way out). With none open it does nothing: leaving
    // the battle is for the menu button alone.
    auto* back = root.AddComponent<BackKey>();
    back->entries.push_back(
        {Child(canvas, "Help"), PressOf(ButtonOf(canvas, "Help/ButtonHelpHide"))});
    back->entries.push_back(
        {Child(canvas, "ArmorMenu"), ui::Call(build.gui, &GUIControl::HideArmorOffer)});
    back->entries.push_back({build.score.tableCanvas, PressOf(ButtonOf(canvas, "ShowScoreTable"))});

    if (GameObject* help = Child(canvas, "Help"))
        ui::Label(help->transform(), "TextKeyHints", {ui::kBottom, {0, 110}, {540, 50}}, 16,
                  TextAnchor::MiddleCenter, GetOwnText(OwnText::KeyHints))
            ->color = kHint;
}

}  // namespace longshot::level_scene
