/*
 * Answers sign-in requests from the options and this machine, without contacting a service. SignIn
 * only queues the work on the engine's frames; Authenticate picks the code and the name once those
 * frames have passed, so Initialize has to have run by then. A success is stored before the
 * caller's callback runs, so the callback can already read localUser().
 */
#include "platform/signin/DesktopSignIn.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/engine/FrameDelay.h"
#include "platform/signin/InstallationIdentity.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace longshot {

std::string SystemUserName() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A user without an entry is no error: the call returns 0 and leaves `found` null. pw_name
    // points into `buffer`, so the return copies it out.
    if (getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_name && *found->pw_name)
        return found->pw_name;
    for (const char* variable : {"USER", "LOGNAME"})
        if (const char* value = std::getenv(variable); value && *value) return value;
    return {};
}

DesktopSignIn::DesktopSignIn(DesktopSignInOptions options, Engine& engine)
    : options_(std::move(options)), engine_(engine) {}

void DesktopSignIn::Initialize(const SignInConfig&) {
    // The desktop grants a server auth code and a display name whatever is asked; no e-mail and
    // no identity token exist here.
    initialized_ = true;
}

SignInResult DesktopSignIn::Authenticate() const {
    if (!initialized_) return {false, {}, "the sign-in client was not initialised"};
    if (options_.fail) return {false, {}, "sign-in failed (forced by --signin-fail)"};
    SignInResult result;
    if (!options_.code.empty()) {
        result.identity.serverAuthCode = options_.code;
    } else {
        // Reached only when the options give no code, so a run with its own code neither reads nor
        // creates the kept file.
        InstallationCode kept = LoadOrCreateInstallationCode(options_.dataDir);
        if (kept.code.empty()) return {false, {}, kept.error};
        result.identity.serverAuthCode = std::move(kept.code);
    }
    result.identity.displayName = options_.name.empty() ? SystemUserName() : options_.name;
    result.success = true;
    return result;
}

void DesktopSignIn::SignIn(SignInCallback callback) {
    // The lambda holds a bare `this`; alive_ goes with the request so that the answer can be
    // dropped once this provider is gone.
    DeliverAfterFrames(
        engine_, options_.frames, alive_, [this, callback = std::move(callback)] {
            SignInResult result = Authenticate();
            if (result.success) {
                // Written on success only: a failed attempt leaves the identity of an earlier one
                // in place.
                localUser_ = result.identity;
                Debug::Log("Sign-in: signed in as \"{}\" (a server auth code of {} characters)",
                           result.identity.displayName, result.identity.serverAuthCode.size());
            } else {
                Debug::LogWarning("Sign-in failed: {}", result.error);
            }
            callback(result);
        });
}

}  // namespace longshot
