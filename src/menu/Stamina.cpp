// The stamina window: opened when a fight finds no stamina left, it counts down to the next free
// point and offers a refill for crystals or for a rewarded video watched to the end. The master
// grants and charges; the window only asks.
//
// The search's part (StartSearchGame): with stamina 0 it calls ShowStaminaOrShowVideo and
// NetworkControl::SendCMDGetBalances instead of searching.
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/MenuWidgets.h"
#include "menu/StaminaCountdown.h"
#include "network/BalancesRecord.h"
#include "network/NetworkControl.h"
#include "platform/ads/RewardedVideoSeam.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace longshot {

using namespace menu_widgets;

namespace {

constexpr int kBuyStamina = 0;
constexpr int kWatchVideo = 1;
constexpr int kVideoWatched = 1;

}  // namespace

void GUIMenuControl::ShowStaminaOrShowVideo() {
    Show(Stamina);
    // One countdown at a time: a window opened again starts afresh from the record.
    if (staminaTimeRoutine != 0) StopCoroutine(staminaTimeRoutine);
    staminaTimeRoutine = StartCoroutine(StaminaTime());
}

Routine GUIMenuControl::StaminaTime() {
    // The record held when the window opens; not read again while it counts.
    int t = CurrentBalances()->timeToAddStamina;
    while (t > 0) {
        if (!SetShownText("TimeToStaminaAdd", StaminaCountdownText(t))) co_return;
        co_await WaitForSeconds{1.0f};
        --t;
    }
}

void GUIMenuControl::BuyStaminaOrShowVideo(int type) {
    if (type == kBuyStamina) {
        if (NetworkControl) NetworkControl->SendCMDStaminaAction(kBuyStamina);
    } else if (type == kWatchVideo) {
        RewardedVideo* video = gameObject().engine().Service<RewardedVideoSeam>().video.get();
        if (video && video->IsReady(placementId)) {
            // The answer comes frames later, perhaps after the menu scene is gone: through a
            // handle that then reads as missing, never through this pointer.
            Ref<GUIMenuControl> self(this);
            video->Show(placementId, [self](ShowResult result) {
                if (GUIMenuControl* menu = self.get()) menu->HandleShowResult(result);
            });
        }
    }
    HideBuyStaminaOrShowVideo();
}

void GUIMenuControl::HideBuyStaminaOrShowVideo() {
    AudioPlayClickMenu();
    if (staminaTimeRoutine != 0) StopCoroutine(staminaTimeRoutine);
    staminaTimeRoutine = 0;
    Hide(Stamina);
}

void GUIMenuControl::HandleShowResult(ShowResult result) {
    switch (result) {
        case ShowResult::Finished:
            if (NetworkControl) NetworkControl->SendCMDStaminaAction(kVideoWatched);
            break;
        case ShowResult::Skipped:
            Debug::LogWarning("The player skipped the video - DO NOT REWARD!");
            break;
        case ShowResult::Failed:
            Debug::LogError("Video failed to show");
            break;
    }
}

}  // namespace longshot
