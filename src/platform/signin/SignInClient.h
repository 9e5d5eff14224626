#pragma once
// The game-services sign-in client as the game sees it: configure it once, ask it to sign the
// local user in, and read the identity it granted. Completions arrive on the main thread on a
// later frame, never inside SignIn itself.
#include <functional>
#include <string>
#include <vector>

namespace longshot {

// What the game asks of the service; a desktop provider honours what it can.
struct SignInConfig {
    bool requestServerAuthCode = true;
    bool forceRefresh = false;  // of the server auth code
    bool requestIdToken = true;
    bool requestEmail = false;
    bool enableSavedGames = false;
    bool hidePopups = false;
    std::vector<std::string> scopes;  // extra OAuth scopes
    std::string accountName;          // empty: the user picks
};

// Secrets: serverAuthCode and idToken are never logged or shown.
struct SignInIdentity {
    std::string serverAuthCode;  // the credential the master checks; empty when none was granted
    std::string displayName;
    std::string email;    // empty unless requested and granted
    std::string idToken;  // empty when the service gives none
};

struct SignInResult {
    bool success = false;
    SignInIdentity identity;  // filled on success
    std::string error;        // why it failed; free of secrets, fit for the log
};

using SignInCallback = std::function<void(const SignInResult&)>;

class SignInClient {
public:
    virtual ~SignInClient() = default;

    // Builds and activates the client; before it every sign-in fails.
    virtual void Initialize(const SignInConfig& config) = 0;
    // Authenticates the local user; `callback` runs once on the main thread on a later frame,
    // never inside this call, unless the client is destroyed first.
    virtual void SignIn(SignInCallback callback) = 0;
    // The identity of the last successful sign-in; empty before one.
    virtual const SignInIdentity& localUser() const = 0;
};

}  // namespace longshot
