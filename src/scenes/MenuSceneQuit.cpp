// The quit question of the desktop: Escape with nothing else to close asks "Quit Longshot?";
// Yes quits in order (the settings kept, the servers stopped), No closes the question.
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneParts.h"
#include "text/OwnTexts.h"

namespace longshot::menu_scene {

// Builds the question as a modal window and returns its screen with the two callbacks that show
// and hide it. BuildMenuScene hands these to the back key, so Escape and the No button run the
// same close callback.
QuitQuestion BuildQuitQuestion(MenuBuild& build) {
    const Modal window = Window(build.canvas, "QuitQuestion", {520, 260}, ui::palette::kPanel);
    // The callbacks outlive this call, so they hold Refs and test them on each use rather than
    // keep the local references.
    Ref<GameObject> screen = window.screen;
    Ref<GUIMenuControl> menu = &build.menu;
    const auto clicked = [menu] {
        if (GUIMenuControl* live = menu.get()) live->AudioPlayClickMenu();
    };
    QuitQuestion question;
    question.ask = [screen] {
        if (GameObject* shown = screen.get()) shown->SetActive(true);
    };
    // Must be set before the No button is made below, which is given this function.
    question.close = [screen, clicked] {
        clicked();
        if (GameObject* shown = screen.get()) shown->SetActive(false);
    };
    question.screen = window.screen;

    Transform& at = window.panel;
    ui::Label(at, "TextQuitQuestion", {ui::kTop, {0, -40}, {480, 80}}, 34, TextAnchor::MiddleCenter,
              GetOwnText(OwnText::QuitQuestion));
    ui::CaptionedPress(
        at, "ButtonQuitYes", "TextButtonQuitYes", {ui::kBottom, {-120, 30}, {200, 70}},
        [clicked] {
            clicked();
            Application::Quit();
        },
        26, GetOwnText(OwnText::Yes));
    ui::CaptionedPress(at, "ButtonQuitNo", "TextButtonQuitNo", {ui::kBottom, {120, 30}, {200, 70}},
                       question.close, 26, GetOwnText(OwnText::No));
    // SetStartingScreens does not list this screen, so it has to be hidden here.
    window.screen->SetActive(false);
    return question;
}

}  // namespace longshot::menu_scene
