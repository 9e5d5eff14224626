// The start-up of the menu controller: its collaborators on "Network", the return from a battle,
// the screen size, the menu music and the advertising service.
#include "menu/GUIMenuControl.h"

#include "network/NetworkControl.h"
#include "platform/ads/RewardedVideoSeam.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "signin/GameCentrControl.h"

namespace longshot {

namespace {

constexpr std::int32_t kStatusLeaving = -2;
constexpr std::int32_t kStatusBackInMenu = -1;
// Within this long after launch the menu plays its first music; later, the after-battle music.
constexpr float kFirstMusicSeconds = 60.0f;

}  // namespace

void GUIMenuControl::Start() {
    GameObject* network = GameObject::Find("Network");
    if (!network) {
        Debug::LogError("Menu: no object \"Network\" in the scene");
        return;
    }
    NetworkControl = network->GetComponent<longshot::NetworkControl>();
    gameCentrControl = network->GetComponent<GameCentrControl>();

    // Back from a battle or a lost connection: -1 makes NetworkControl reconnect to the master
    // and authenticate again.
    if (longshot::NetworkControl::client) {
        std::int32_t leaving = kStatusLeaving;
        longshot::NetworkControl::client->status.compare_exchange_strong(leaving, kStatusBackInMenu,
                                                                         std::memory_order_acq_rel);
    }

    RestoreStartScreen();

    audioSourceBackground = GetComponent<AudioSource>();
    if (audioSourceBackground) {
        audioSourceBackground->clip = Time::realtimeSinceStartup() < kFirstMusicSeconds
                                          ? audioMenuFirst
                                          : audioMenuAfterFight;
        audioSourceBackground->Play();
    }

    RewardedVideo* video = gameObject().engine().Service<RewardedVideoSeam>().video.get();
    if (video) video->Initialize(gameId, false);
}

void GUIMenuControl::Update() {
    ExpireShortNotice();
    if (!NetworkControl) return;
    if (restoredWidth_ != longshot::NetworkControl::startScreenWidth ||
        restoredHeight_ != longshot::NetworkControl::startScreenHeight)
        RestoreStartScreen();
}

void GUIMenuControl::RestoreStartScreen() {
    restoredWidth_ = longshot::NetworkControl::startScreenWidth;
    restoredHeight_ = longshot::NetworkControl::startScreenHeight;
    if (restoredWidth_ > 0 && restoredHeight_ > 0)
        Screen::SetResolution(restoredWidth_, restoredHeight_, true);
}

void GUIMenuControl::MarkSettingsLoaded() {
    if (NetworkControl) NetworkControl->statusSettingsLoaded.store(1, std::memory_order_release);
}

std::shared_ptr<const BalancesRecord> GUIMenuControl::CurrentBalances() const {
    if (NetworkControl) return NetworkControl->inputDataBalances.load();
    return std::make_shared<const BalancesRecord>();
}

}  // namespace longshot
