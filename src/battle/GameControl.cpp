#include "battle/GameControl.h"

#include "battle/FindComponent.h"
#include "battle/LevelControl.h"
#include "battle/WeaponSettings.h"
#include "menu/content/GameType.h"
#include "network/NetworkControl.h"
#include "platform/engine/Screen.h"
#include "platform/log/Log.h"

namespace longshot {

namespace {

// Phones render the battle at a reduced width; the menu restores the full size.
constexpr int kSmallScreenWidth = 1280;
constexpr int kSmallRenderWidth = 1024;
constexpr int kLargeRenderWidth = 1280;

}  // namespace

std::optional<GameControl::Resolution> GameControl::BattleResolution(int startWidth,
                                                                     int startHeight) {
    if (startWidth <= 0 || startHeight <= 0) return std::nullopt;
    const int width = startWidth <= kSmallScreenWidth ? kSmallRenderWidth : kLargeRenderWidth;
    // 1920x1080 gives width 1280, scale 1.5 and height 720; 800x480 gives width 1024, scale
    // 0.78125 and height 614, so a narrow screen is scaled up.
    const float scale = static_cast<float>(startWidth) / static_cast<float>(width);
    const int height = static_cast<int>(static_cast<float>(startHeight) / scale);
    // A very flat size can truncate to no rows at all: 5000x1 has a scale of about 3.9, so its
    // height becomes 0.
    if (height <= 0) return std::nullopt;
    return Resolution{width, height};
}

void GameControl::Start() {
    WeaponSettings = FindComponent<longshot::WeaponSettings>("GameSettings");
    LevelControl = FindComponent<longshot::LevelControl>("Main Camera");
    NetworkControl = FindComponent<longshot::NetworkControl>("Network");
    positionHp.assign(LevelControl ? LevelControl->soldiers.size() : 0, 0);

    // The screen size is the one recorded when the application started, which only the menu's
    // controller knows: without it the resolution stays as it is.
    if (NetworkControl) {
        ApplyBattleResolution();
        curTypeGame = RangeOr(NetworkControl->numberReqGameMode, 0);
    } else {
        Debug::LogWarning(
            "GameControl: no NetworkControl on \"Network\"; close range, resolution unchanged");
    }
}

void GameControl::Update() {
    // The window was resized or switched to full screen: the battle keeps drawing at its own
    // resolution, now of the window's new shape.
    if (!NetworkControl) return;
    const Resolution start{longshot::NetworkControl::startScreenWidth,
                           longshot::NetworkControl::startScreenHeight};
    if (start != resolutionMadeFor_) ApplyBattleResolution();
}

void GameControl::ApplyBattleResolution() {
    resolutionMadeFor_ = {longshot::NetworkControl::startScreenWidth,
                          longshot::NetworkControl::startScreenHeight};
    const std::optional<Resolution> resolution =
        BattleResolution(resolutionMadeFor_.width, resolutionMadeFor_.height);
    if (resolution) {
        Screen::SetResolution(resolution->width, resolution->height, true);
    } else {
        Debug::LogWarning("GameControl: no start screen size recorded ({} x {}); the resolution stays",
                          resolutionMadeFor_.width, resolutionMadeFor_.height);
    }
}

}  // namespace longshot
