#pragma once
// Which rewarded-video provider the game talks to: the app installs one as an engine service
// (engine.Service<RewardedVideoSeam>()); with none installed no placement is ever ready.
#include "platform/ads/RewardedVideo.h"

#include <memory>

namespace longshot {

struct RewardedVideoSeam {
    std::unique_ptr<RewardedVideo> video;  // none: no advertising service on this platform
};

}  // namespace longshot
