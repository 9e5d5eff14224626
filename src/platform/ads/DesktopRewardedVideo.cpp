/*
 * Plays the part of an advertising service by opening a timed overlay and passing its answer to
 * the caller. Initialize must come first, since until then a Show is answered with Failed. A
 * forced outcome replaces what the overlay would have answered, and an answer that arrives after
 * this provider is destroyed is dropped.
 */
#include "platform/ads/DesktopRewardedVideo.h"

#include "platform/engine/Engine.h"
#include "platform/ads/RewardedVideoOverlay.h"
#include "platform/engine/FrameDelay.h"
#include "platform/log/Log.h"

namespace longshot {
// The match is exact and case-sensitive: "Finished" gives nothing.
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
    // With no forced outcome the optional is empty, which compares unequal to Unavailable, so the
    // placement counts as ready.
    return initialized_ && options_.outcome != AdsOutcome::Unavailable;
}

void DesktopRewardedVideo::Show(std::string_view placementId, ShowCallback callback) {
    if (!IsReady(placementId)) {
        // As a real service answers a show it cannot serve: on a later frame.
        DeliverAfterFrames(engine_, 1, alive_,
                           [callback = std::move(callback)] { callback(ShowResult::Failed); });
        return;
    }
    // Left empty when nothing is forced, so the overlay's own result stands. Unavailable cannot
    // get this far, as IsReady has refused it.
    std::optional<ShowResult> forced;
    if (options_.outcome)
        forced = *options_.outcome == AdsOutcome::Finished  ? ShowResult::Finished
                 : *options_.outcome == AdsOutcome::Skipped ? ShowResult::Skipped
                                                            : ShowResult::Failed;
    Debug::Log("Ads: showing \"{}\" for {} s", placementId, options_.seconds);
    // Nobody is there to answer once this provider is gone.
    std::weak_ptr<int> alive = alive_;
    // The callback holds a weak handle because a shared one would itself keep alive_ from
    // expiring.
    RewardedVideoOverlay::Open(options_.seconds, forced,
                               [alive, callback = std::move(callback)](ShowResult result) {
                                   if (!alive.expired()) callback(result);
                               });
}

}  // namespace longshot
