#pragma once
// The desktop's stand-in for a rewarded video: an overlay over everything, in the engine's
// widgets (the window draws it, headless it only counts), with the seconds left and a skip
// button. It answers once: Finished when the time has run, Skipped when the player skips, or
// the forced outcome of the settings either way; Failed if it is destroyed unanswered. It
// survives scene changes, as a real advert plays on.
#include <functional>
#include <optional>

#include "platform/ads/RewardedVideo.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace longshot {

class Text;

inline constexpr const char* kRewardedVideoOverlayName = "RewardedVideoOverlay";
inline constexpr const char* kRewardedVideoSkipName = "RewardedVideoSkip";
inline constexpr const char* kRewardedVideoCountdownName = "RewardedVideoCountdown";

class RewardedVideoOverlay : public Component {
public:
    // Builds the overlay as a new root object, drawn over what exists.
    static RewardedVideoOverlay* Open(float seconds, std::optional<ShowResult> forced,
                                      ShowCallback answer);

    void Skip();  // the skip button

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void Answer(ShowResult result);
    void ShowSecondsLeft();

    float seconds_ = 3.0f;
    float elapsed_ = 0.0f;
    std::optional<ShowResult> forced_;
    ShowCallback answer_;
    Ref<Text> countdown_;
};

}  // namespace longshot
