#pragma once
// The desktop's rewarded video: no real advert but a short overlay with the seconds left and a
// skip button (RewardedVideoOverlay), which answers Finished once the time has run, or Skipped.
// Headless the overlay is there all the same and answers after the same time. The settings
// (--ads-outcome) can force every answer for tests, or make no video ever ready. Main thread only.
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
    std::optional<AdsOutcome> outcome;  // forced; none: as the player lets the video end
    float seconds = 3.0f;               // how long the video plays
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
