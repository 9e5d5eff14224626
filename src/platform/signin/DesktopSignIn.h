#pragma once
// The sign-in provider of the desktop: the identity of this installation (InstallationIdentity.h)
// or the one the settings give, and a forced failure for tests and for trying the error screen.
// The answer comes on a later frame than the request, never inside it, as a real sign-in's
// would: by default on the frame after the one that asked, so a launch waits no longer than it
// must. Main thread only.
#include "platform/signin/SignInClient.h"

#include <filesystem>
#include <memory>
#include <string>

namespace longshot {

class Engine;

struct DesktopSignInOptions {
    std::filesystem::path dataDir;  // where the installation's code is kept
    std::string code;               // --signin-code: replaces the installation's code
    std::string name;               // --signin-name: else the system's user name
    bool fail = false;              // --signin-fail
    // Frame points between the request and its answer. Asked from a Start, one would answer
    // before the Update of that same frame, and no frame would ever show that we are
    // connecting; two answer before the next frame's Update.
    int frames = 2;
};

class DesktopSignIn final : public SignInClient {
public:
    // The engine whose frames carry the answers; it must outlive every request's frames or be
    // destroyed with them pending (they are dropped then).
    DesktopSignIn(DesktopSignInOptions options, Engine& engine);

    void Initialize(const SignInConfig& config) override;
    void SignIn(SignInCallback callback) override;
    const SignInIdentity& localUser() const override { return localUser_; }

private:
    SignInResult Authenticate() const;

    DesktopSignInOptions options_;
    Engine& engine_;
    bool initialized_ = false;
    SignInIdentity localUser_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // expires with this provider
};

// The account's login name, else $USER or $LOGNAME; empty when none is known.
std::string SystemUserName();

}  // namespace longshot
