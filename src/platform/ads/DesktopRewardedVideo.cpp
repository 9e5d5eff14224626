#include "platform/ads/DesktopRewardedVideo.h"

#include "platform/engine/Engine.h"
#include "platform/engine/FrameDelay.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace longshot {
std::optional<AdsOutcome> ParseAdsOutcome(std::string_view text) {
    if (text == "finished") return AdsOutcome::Finished;
    if (text == "skipped") return AdsOutcome::Skipped;
    if (text == "failed") return AdsOutcome::Failed;
    if (text == "unavailable") return AdsOutcome::Unavailable;
    return std::nullopt;
}

DesktopRewardedVideo::DesktopRewardedVideo(DesktopRewardedVideoOptions options, Engine& engine)
    : options_(options), engine_(engine) {}

void DesktopRewardedVideo::Initialize(std::string gameId, bool testMode) {
    initialized_ = true;
    Debug::Log("Ads: initialised for game \"{}\"{}", gameId, testMode ? " in test mode" : "");
}

bool DesktopRewardedVideo::IsReady(std::string_view) const {
    return initialized_ && options_.outcome != AdsOutcome::Unavailable;
}

void DesktopRewardedVideo::Show(std::string_view placementId, ShowCallback callback) {
    ShowResult result = ShowResult::Failed;
    if (IsReady(placementId)) {
        result = options_.outcome == AdsOutcome::Finished  ? ShowResult::Finished
                 : options_.outcome == AdsOutcome::Skipped ? ShowResult::Skipped
                                                           : ShowResult::Failed;
    }
    DeliverAfterFrames(engine_, options_.frames, alive_,
                       [result, callback = std::move(callback)] { callback(result); });
}

}  // namespace longshot
