#include "platform/ads/DesktopRewardedVideo.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace longshot {
namespace {

// Runs `deliver` before the Update of the `frames`-th frame from now, unless `owner` expired.
void DeliverAfterFrames(Engine& engine, int frames, std::weak_ptr<const void> owner,
                        std::function<void()> deliver) {
    // The engine runs a copy of the hook each time, so what changes lives outside it.
    struct Pending {
        Engine::HookId id = 0;
        int framesLeft;
        std::weak_ptr<const void> owner;
        std::function<void()> deliver;
    };
    auto pending = std::make_shared<Pending>(
        Pending{0, std::max(frames, 1), std::move(owner), std::move(deliver)});
    pending->id = engine.AddHook(FramePoint::BeforeUpdate, [&engine, pending] {
        if (!pending->owner.expired() && --pending->framesLeft > 0) return;
        engine.RemoveHook(pending->id);
        if (!pending->owner.expired()) pending->deliver();
    });
}

}  // namespace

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
