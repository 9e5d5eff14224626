// The start-up status screens: sign-in, the master's verdict, and going on past a failed sign-in.
#include "menu/GUIMenuControl.h"

#include "network/NetworkControl.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "signin/GameCentrControl.h"
#include "text/Translations.h"

namespace longshot {

namespace {

// Status texts of the catalogue.
constexpr int kTextSignInFailed = 1;
constexpr int kTextConnectingToServer = 2;
constexpr int kTextConnectingToSignIn = 3;
constexpr int kTextIdentityRefused = 4;
constexpr int kTextAccountBlocked = 5;
constexpr int kTextMaintenance = 6;

// The sign-in component's status once an identity was handed over.
constexpr std::int32_t kSignInHandedOver = 4;

}  // namespace

void GUIMenuControl::ShowStatusScreen(const Ref<GameObject>& screen, int statusText) {
    if (!screen) {
        Debug::LogError("Menu: a status screen is missing from the scene");
        return;
    }
    screen->SetActive(true);
    Text* text = screen->GetComponentInChildren<Text>();
    if (!text) {
        Debug::LogError("Menu: the status screen \"{}\" has no text widget", screen->name);
        return;
    }
    text->text = Translations::GetTextStatusLoading(statusText);
}

void GUIMenuControl::ShowLoadingGooglePlayId() {
    ShowStatusScreen(LoadingGooglePlayId, kTextConnectingToSignIn);
}

void GUIMenuControl::HideLoadingGooglePlayId() {
    if (LoadingGooglePlayId) LoadingGooglePlayId->SetActive(false);
}

void GUIMenuControl::ShowLoadingGooglePlayIdError() {
    ShowStatusScreen(LoadingGooglePlayIdError, kTextSignInFailed);
}

void GUIMenuControl::IgnoreLoadingGooglePlayIdError() {
    if (LoadingGooglePlayIdError) LoadingGooglePlayIdError->SetActive(false);
    ShowLoadingAuthMasterServer();
    if (gameCentrControl) gameCentrControl->statusAuth = kSignInHandedOver;
    // The fallback identity is not kept in the sign-in component: the name shown stays empty.
    // NetworkControl remembers it for authenticating again after a battle.
    const Config& config = gameObject().engine().Service<Config>();
    if (NetworkControl)
        NetworkControl->SendGoogleIdAuth(config.fallbackAuthId, config.fallbackUserName);
    else
        Debug::LogError("Menu: no NetworkControl to send the fallback identity");
}

void GUIMenuControl::ShowLoadingAuthMasterServer() {
    // Shown whenever an identity goes out: the next accepted answer is a new authentication
    // and loads the bundle again.
    bundleVersionRequested = -1;
    ShowStatusScreen(LoadingAuthMasterServer, kTextConnectingToServer);
}

void GUIMenuControl::HideLoadingAuthMasterServer() {
    if (LoadingAuthMasterServer) LoadingAuthMasterServer->SetActive(false);
}

void GUIMenuControl::ShowAuthServerGooglePlayIdError() {
    ShowStatusScreen(AuthServerGooglePlayIdError, kTextIdentityRefused);
}

void GUIMenuControl::ShowAuthMasterServerError() {
    ShowStatusScreen(AuthMasterServerError, kTextAccountBlocked);
}

void GUIMenuControl::ShowTechWorkServer() {
    ShowStatusScreen(TechWorkServer, kTextMaintenance);
}

void GUIMenuControl::ShowOpenedElsewhere() {
    if (!OpenedElsewhere) {
        Debug::LogError("Menu: a status screen is missing from the scene");
        return;
    }
    // Over whatever was open: the balances behind it are no longer ours to show.
    OpenedElsewhere->SetActive(true);
}

void GUIMenuControl::SignInAgain() {
    if (OpenedElsewhere) OpenedElsewhere->SetActive(false);
    ShowLoadingAuthMasterServer();
    if (!NetworkControl || !NetworkControl->SignInAgain())
        Debug::LogError("Menu: no identity to sign in again with");
}

}  // namespace longshot
