// The start-up status screens, the update request and the bundle screens. A status screen
// shows its message in the first text widget among its children, so that text comes before
// any button.
#include <string>

#include "menu/GUIMenuControl.h"
#include "platform/engine/Application.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Text.h"
#include "scenes/MenuSceneParts.h"
#include "text/OwnTexts.h"

namespace longshot::menu_scene {
namespace {

GameObject* StatusScreen(MenuBuild& build, const std::string& name, std::string text = {},
                         std::string textName = {}) {
    GameObject* screen = ModalScreen(build.canvas, name, ui::palette::kStatusPanel);
    ui::Label(screen->transform(), textName.empty() ? "Text" + name : std::move(textName),
              {ui::kCentre, {0, 40}, {1000, 120}}, 32, TextAnchor::MiddleCenter, std::move(text));
    return screen;
}

// The bundle-error screen offers nothing to retry (no operation retries the download); it
// says that the content could not be loaded.
std::string BundleErrorText() {
    return Application::systemLanguage() == SystemLanguage::Russian ? "Ошибка" : "Error";
}

}  // namespace

void BuildStatusScreens(MenuBuild& build) {
    GUIMenuControl& menu = build.menu;

    // The master's version check finds its text by name.
    GameObject* update = StatusScreen(build, "UpdateGame", {}, "TextPanelUpdate");
    ui::CaptionedPress(update->transform(), "ButtonOpenPlayStorePage",
                       "TextButtonOpenPlayStorePage", {ui::kCentre, {0, -100}, {300, 70}},
                       Call(menu, &GUIMenuControl::OpenPlayStorePage), 26, "OK");
    menu.UpdateGame = update;

    menu.LoadingWeaponBundle = StatusScreen(build, "LoadingWeaponBundle", "...");
    menu.LoadingWeaponBundleError =
        StatusScreen(build, "LoadingWeaponBundleError", BundleErrorText());

    menu.LoadingGooglePlayId = StatusScreen(build, "LoadingGooglePlayId");
    GameObject* signInError = StatusScreen(build, "LoadingGooglePlayIdError");
    ui::CaptionedPress(signInError->transform(), "ButtonIgnoreLoadingGooglePlayIdError",
                       "TextButtonIgnoreLoadingGooglePlayIdError",
                       {ui::kCentre, {0, -100}, {300, 70}},
                       Call(menu, &GUIMenuControl::IgnoreLoadingGooglePlayIdError), 26, "OK");
    menu.LoadingGooglePlayIdError = signInError;
    menu.AuthServerGooglePlayIdError = StatusScreen(build, "AuthServerGooglePlayIdError");
    menu.AuthMasterServerError = StatusScreen(build, "AuthMasterServerError");
    menu.LoadingAuthMasterServer = StatusScreen(build, "LoadingAuthMasterServer");
    menu.TechWorkServer = StatusScreen(build, "TechWorkServer");

    GameObject* elsewhere =
        StatusScreen(build, "OpenedElsewhere", GetOwnText(OwnText::OpenedElsewhere));
    ui::CaptionedPress(elsewhere->transform(), "ButtonSignInAgain", "TextButtonSignInAgain",
                       {ui::kCentre, {0, -100}, {360, 70}},
                       Call(menu, &GUIMenuControl::SignInAgain), 26,
                       GetOwnText(OwnText::SignInAgain));
    menu.OpenedElsewhere = elsewhere;
}

}  // namespace longshot::menu_scene
