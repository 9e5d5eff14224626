#pragma once
// Which sign-in provider the game talks to: the app installs one as an engine service
// (engine.Service<SignInSeam>()); with none installed every sign-in fails.
#include "platform/signin/SignInClient.h"

#include <memory>

namespace longshot {

struct SignInSeam {
    std::unique_ptr<SignInClient> client;  // none: no sign-in service on this platform
};

}  // namespace longshot
