/*
 * Runs the sign-in as one pass from Start through the provider's callback to OnAuthenticate, which
 * either shows an error screen or passes the auth code and display name to NetworkControl. The
 * static _instance decides which copy makes that pass. The menu and network references may be
 * empty, so each use is guarded, and statusAuth records how far the pass got. Update only reports
 * that state on the diagnostic text.
 */
#include "signin/GameCentrControl.h"

#include "menu/GUIMenuControl.h"
#include "network/NetworkControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "signin/SignInSeam.h"

#include <fmt/format.h>

#include <mutex>

namespace longshot {

Ref<GameCentrControl> GameCentrControl::_instance;

GameCentrControl::GameCentrControl() {
    // A server auth code without a forced refresh, and an identity token; nothing else.
    config.requestServerAuthCode = true;
    config.forceRefresh = false;
    config.requestIdToken = true;
    config.requestEmail = false;
    config.enableSavedGames = false;
    config.hidePopups = false;
}

// The pointer is borrowed: the engine's SignInSeam keeps ownership.
SignInClient* GameCentrControl::Platform() const {
    return gameObject().engine().Service<SignInSeam>().client.get();
}

// The members hide the classes of the same name here, hence the longshot:: qualifiers. A reference
// keeps its old value when its object is not found.
void GameCentrControl::FindCollaborators() {
    if (GameObject* network = GameObject::Find("Network"))
        NetworkControl = network->GetComponent<longshot::NetworkControl>();
    if (GameObject* camera = GameObject::Find("Main Camera"))
        GUIMenuControl = camera->GetComponent<longshot::GUIMenuControl>();
}

void GameCentrControl::Start() {
    FindCollaborators();
    // A later copy never signs in again: the first one keeps its identity and status.
    if (_instance && _instance.get() != this) return;
    _instance = this;
    if (GameObject* network = GameObject::Find("Network"))
        NetworkControl = network->GetComponent<longshot::NetworkControl>();
    if (SignInClient* platform = Platform()) platform->Initialize(config);
    // Status and waiting screen must be set before connecting: without a provider,
    // OnAuthenticate(false) runs inside that call, sets 3 and hides the screen, and later
    // assignments here would undo that.
    statusAuth = 1;
    if (GUIMenuControl) GUIMenuControl->ShowLoadingGooglePlayId();
    ConnectGooglePlayServices();
}

void GameCentrControl::ConnectGooglePlayServices() {
    SignInClient* platform = Platform();
    if (!platform) {
        Debug::LogError("Sign-in: no sign-in service is installed");
        OnAuthenticate(false);
        return;
    }
    // The provider may answer after this component is gone (the engine going down).
    platform->SignIn([self = Ref<GameCentrControl>(this)](const SignInResult& result) {
        // The provider logs why a sign-in failed.
        if (self) self->OnAuthenticate(result.success);
    });
}

void GameCentrControl::OnAuthenticate(bool success) {
    if (GUIMenuControl) GUIMenuControl->HideLoadingGooglePlayId();
    if (!success) {
        statusAuth = 3;
        textGooglePlay = "Error login";
        if (GUIMenuControl) GUIMenuControl->ShowLoadingGooglePlayIdError();
        return;
    }
    statusAuth = 2;
    textGooglePlay = "Login success";
    SignInClient* platform = Platform();
    // A missing provider yields an empty code and so takes the early return below, which is why
    // platform can be dereferenced after it.
    idTokenAuth = platform ? platform->localUser().serverAuthCode : std::string();
    if (idTokenAuth.empty()) {
        Debug::LogWarning("Sign-in: the service granted no server auth code");
        if (GUIMenuControl) GUIMenuControl->ShowLoadingGooglePlayIdError();
        return;
    }
    statusAuth = 4;
    usernameGooglePlay = platform->localUser().displayName;
    if (GUIMenuControl) GUIMenuControl->SetUINick(usernameGooglePlay);
    if (NetworkControl)
        NetworkControl->SendGoogleIdAuth(idTokenAuth, usernameGooglePlay);
    else
        Debug::LogError("Sign-in: no NetworkControl on \"Network\" to send the identity through");
    if (GUIMenuControl) GUIMenuControl->ShowLoadingAuthMasterServer();
}

void GameCentrControl::Update() {
    if (!TextIdToken) return;
    // Stays 0 while there is no client. The lock is held just long enough to copy the counter, not
    // while the text is formatted.
    std::int64_t countRUDP = 0;
    if (const auto& client = NetworkControl::client) {
        std::lock_guard lock(client->sendRUDPLock);
        countRUDP = client->countRUDP;
    }
    // The auth code and the identity token never appear here.
    const SignInClient* platform = Platform();
    // A named empty identity, so that the reference below has an object to bind to until
    // formatting ends; email and user name then print as blanks.
    const SignInIdentity none;
    const SignInIdentity& user = platform ? platform->localUser() : none;
    TextIdToken->text =
        fmt::format("RUDP: {}AuthStatus: {}\nGoogle play: {}\nEmail: {}\nUserName: {}", countRUDP,
                    statusAuth, textGooglePlay, user.email, user.displayName);
}

}  // namespace longshot
