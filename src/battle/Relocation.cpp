// GUIControl's battle actions besides the trigger: relocation with its cooldown and blackout,
// the respawn bought with crystals, armour bought at the start, leaving for the menu.
#include <algorithm>
#include <fmt/format.h>

#include "battle/GUIControl.h"
#include "battle/HudObjects.h"
#include "battle/ScoreControl.h"
#include "battle/WeaponSettings.h"
#include "menu/content/GameConstants.h"
#include "network/NetworkControl.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

constexpr float kBlackOutSeconds = 0.5f;  // a fade in or out of the blackout

CanvasGroup* BlackOutGroup() {
    return hud::FindComponent<CanvasGroup>("BlackOut");
}

}  // namespace

void GUIControl::UpdateDislocationCooldown() {
    if (!flDislocation) return;
    const float cooldown = WeaponSettings ? WeaponSettings->timeAfterDislocation : 0;
    if (ButtonDislocationImageCircleWhite)
        ButtonDislocationImageCircleWhite->fillAmount =
            cooldown > 0 ? timeLastDislocation / cooldown : 1.0f;
    if (timeLastDislocation > cooldown) {
        if (ButtonDislocationImageCircleWhite) ButtonDislocationImageCircleWhite->fillAmount = 1;
        flDislocation = false;
        // A server that refused the move never calls HideBlackOut: the screen must not stay
        // black once the player may ask again. After an accepted move the blackout is already
        // clear and the fade ends at once.
        HideBlackOut();
    }
}

void GUIControl::SendCMDDislocation() {
    if (flDislocation) return;
    flDislocation = true;
    timeLastDislocation = 0;
    if (NetworkControl) NetworkControl->SendCMDDislocation();
    showBlackOutRoutine = StartCoroutine(ShowBlackOut());
}

Routine GUIControl::ShowBlackOut() {
    return FadeBlackOut(true);
}

Routine GUIControl::IEHideBlackOut() {
    return FadeBlackOut(false);
}

Routine GUIControl::FadeBlackOut(bool in) {
    CanvasGroup* group = BlackOutGroup();
    // Nothing to lift when the screen is already clear (an accepted move faded it before the
    // cooldown ended).
    if (!group || (!in && group->alpha == 0)) co_return;
    const Ref<CanvasGroup> fading = group;
    for (float c = 0;;) {
        if (!fading) co_return;
        if (c >= kBlackOutSeconds) {
            fading->alpha = in ? 1.0f : 0.0f;
            co_return;
        }
        fading->alpha = in ? 2 * c : 1 - 2 * c;
        c += Time::deltaTime();
        co_await WaitForEndOfFrame{};
    }
}

void GUIControl::HideBlackOut() {
    // A fade-in still running would fight the fade-out frame by frame.
    if (showBlackOutRoutine) StopCoroutine(std::exchange(showBlackOutRoutine, 0));
    StartCoroutine(IEHideBlackOut());
}

int GUIControl::GetPriceRespawnInt() const {
    // 1, 2, 4, ... crystals within one battle; the shift stays within an int.
    return 1 << std::clamp(countRespawnCrystal, 0, 30);
}

std::string GUIControl::GetPriceRespawn() const {
    return fmt::format("{}", GetPriceRespawnInt());
}

void GUIControl::RequestRespawn() {
    if (!ScoreControl) return;
    const int price = GetPriceRespawnInt();
    if (ScoreControl->crystalInt < price) return;
    ScoreControl->crystalInt -= price;
    ++countRespawnCrystal;
    if (NetworkControl) NetworkControl->SendCMDRequestRespawn();
}

void GUIControl::SendCMDBuyArmor(int type) {
    // The game server decides the purchase; the display marks only what the local balance covers.
    if (NetworkControl) NetworkControl->SendCMDBuyArmor(type);
    const auto buy = [this](bool& bought, int price, const Ref<GameObject>& checkMark) {
        if (bought || balance < price) return;
        balance -= price;
        bought = true;
        if (BalanceArmorText) BalanceArmorText->text = fmt::format("$ {}", balance);
        hud::SetShown(checkMark, true);
    };
    if (type == 0) buy(flArmorBody, kBodyArmorPrice, CheckMarkBody);
    if (type == 1) buy(flArmorHelm, kHelmetPrice, CheckMarkHelmet);
}

void GUIControl::GoToMainMenu() {
    if (NetworkControl::client) NetworkControl::client->status.store(-2);
    SceneManager::LoadScene("Menu");
}

}  // namespace longshot
