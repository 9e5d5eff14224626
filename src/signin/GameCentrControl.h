#pragma once
// The platform sign-in, on the object "Network" beside NetworkControl. The first instance signs
// the player in when the menu scene starts, hands the identity to NetworkControl (which sends it
// to the master) and keeps it for authenticating again later; a later copy, brought by each
// return to the menu, only refreshes its references. Main thread only.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/signin/SignInClient.h"

#include <cstdint>
#include <string>

namespace longshot {

class GUIMenuControl;
class NetworkControl;
class Text;

class GameCentrControl : public Component {
public:
    Ref<longshot::NetworkControl> NetworkControl;  // on "Network"
    Ref<longshot::GUIMenuControl> GUIMenuControl;  // on "Main Camera"
    Ref<Text> TextIdToken;                         // diagnostic status text; may be absent
    std::string textGooglePlay;                    // last outcome: "Login success" or "Error login"
    std::string idTokenAuth;  // the server auth code sent to the master; a secret, never logged
    std::string usernameGooglePlay;
    // 0 not started (and every later copy), 1 signing in, 2 signed in (stays 2 without an auth
    // code), 3 failed, 4 identity handed to NetworkControl (or the fallback one sent by the menu).
    std::int32_t statusAuth = 0;
    SignInConfig config;                     // built once when the component is created
    static Ref<GameCentrControl> _instance;  // the one instance that signs in

    GameCentrControl();

    // Asks the platform to sign the local user in; the answer comes on a later frame.
    void ConnectGooglePlayServices();
    // The platform's answer.
    void OnAuthenticate(bool success);

protected:
    void Start() override;
    void Update() override;

private:
    void FindCollaborators();
    // The provider the app installed; null when there is none.
    SignInClient* Platform() const;
};

}  // namespace longshot
