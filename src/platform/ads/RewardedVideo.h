#pragma once
// The rewarded-video advertising service as the game sees it. Show's callback runs once on the
// main thread on a later frame, never inside Show itself.
#include <functional>
#include <string>
#include <string_view>

namespace longshot {

enum class ShowResult { Failed, Skipped, Finished };

using ShowCallback = std::function<void(ShowResult)>;

class RewardedVideo {
public:
    virtual ~RewardedVideo() = default;

    // testMode false is production; before this no placement is ready.
    virtual void Initialize(std::string gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool IsReady(std::string_view placementId) const = 0;
    // Shows the placement's video; a placement that is not ready ends as Failed.
    virtual void Show(std::string_view placementId, ShowCallback callback) = 0;
};

}  // namespace longshot
