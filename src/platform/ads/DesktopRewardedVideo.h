#pragma once
// The desktop's rewarded video: no real advert, an outcome chosen by the settings
// (--ads-outcome), answered a few frames after Show as a video that ends would be. The window's
// overlay with a skip button comes with the desktop renderer. Main thread only.
#include "platform/ads/RewardedVideo.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace longshot {

class Engine;

// What every video does: ends as Finished, Skipped or Failed, or is never ready (Unavailable).
enum class AdsOutcome { Finished, Skipped, Failed, Unavailable };

// "finished", "skipped", "failed", "unavailable"; nothing for any other text.
std::optional<AdsOutcome> ParseAdsOutcome(std::string_view text);

struct DesktopRewardedVideoOptions {
    AdsOutcome outcome = AdsOutcome::Finished;
    int frames = 3;  // frames between Show and its result
};

class DesktopRewardedVideo final : public RewardedVideo {
public:
    DesktopRewardedVideo(DesktopRewardedVideoOptions options, Engine& engine);

    void Initialize(std::string gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool IsReady(std::string_view placementId) const override;
    void Show(std::string_view placementId, ShowCallback callback) override;

private:
    DesktopRewardedVideoOptions options_;
    Engine& engine_;
    bool initialized_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);  // expires with this provider
};

}  // namespace longshot
