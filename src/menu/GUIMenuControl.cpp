// Screen switching, the information screen and its links, the loading screen of a match search.
#include "menu/GUIMenuControl.h"

#include "menu/MenuWidgets.h"
#include "platform/audio/AudioSource.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {

namespace {

constexpr std::int32_t kMainMenuTextPrivacyPolicy = 8;
constexpr float kLoadingFadeSeconds = 0.5f;

}  // namespace

using menu_widgets::Hide;
using menu_widgets::Show;

GUIMenuControl::GUIMenuControl() = default;

// The settings are reached through gameObject(), so this needs the component to be attached to its
// object.
void GUIMenuControl::Awake() {
    gameId = gameObject().engine().Service<Config>().advertisingGameId;
}

// Leaves the battle results, the daily reward and the status screens as they are, so whoever comes
// from one of those must hide it first, as HideBattleResults and HideDailyReward do.
void GUIMenuControl::ShowMainMenu() {
    AudioPlayClickMenu();
    Hide(MainBackgroundBlured);
    Show(MainBackground);
    Hide(GunStore);
    Hide(ModeSelect);
    Hide(CamoStore);
    Hide(SkillsMenu);
    Show(UpperShevron);
    Show(BottomShevron);
    Hide(Stamina);
    Hide(Market);
    Show(InfoButton);
    Hide(Information);
    lastWindowId = 0;
}

// Takes the top bar away too, so a caller that wants it, such as ShowBattleResults, has to show it
// again afterwards.
void GUIMenuControl::HideAllWindow() {
    // Not MainBackground, BattleResults, Stamina, UpdateGame, LoadingScreen or Information.
    for (const Ref<GameObject>* screen :
         {&MainBackgroundBlured, &UpperShevron, &ModeSelect, &BottomShevron, &GunStore, &CamoStore,
          &LoadingWeaponBundle, &LoadingWeaponBundleError, &LoadingGooglePlayId,
          &LoadingGooglePlayIdError, &AuthServerGooglePlayIdError, &AuthMasterServerError,
          &TechWorkServer, &SkillsMenu, &LoadingAuthMasterServer, &DailyReward, &Market,
          &InfoButton}) {
        Hide(*screen);
    }
}

// Leaves both bars and the blurred background alone, so moving from one sub-screen to another
// keeps them in place. The caller then shows its own screen.
void GUIMenuControl::HideMenuPartWindow() {
    for (const Ref<GameObject>* screen : {&MainBackground, &ModeSelect, &GunStore, &SkillsMenu,
                                          &CamoStore, &Market, &InfoButton, &Information}) {
        Hide(*screen);
    }
}

void GUIMenuControl::AudioPlayClickMenu() {
    if (audioSourceClickMenu) audioSourceClickMenu->Play();
}

// The label is looked up by name at each opening. If it is not found, the screen still opens, with
// whatever text the scene gave it.
void GUIMenuControl::ShowInformation() {
    Show(Information);
    GameObject* label = GameObject::Find("TextPrivacyPolicy");
    Text* text = label ? label->GetComponent<Text>() : nullptr;
    if (!text) {
        Debug::LogError("Menu: no text widget \"TextPrivacyPolicy\" on the information screen");
        return;
    }
    text->text = Translations::GetTextMainMenu(kMainMenuTextPrivacyPolicy);
}

// The market scheme needs a store application to handle it; where none does, the player is shown
// the address instead.
void GUIMenuControl::OpenPlayStorePage() {
    OpenLinkOrShowIt("market://details?id=" + gameObject().engine().Service<Config>().applicationId);
}

void GUIMenuControl::OpenPrivacyPolicy() {
    OpenLinkOrShowIt(gameObject().engine().Service<Config>().privacyPolicyUrl);
}

void GUIMenuControl::ShowLoadingScreen() {
    Show(LoadingScreen);
    StartCoroutine(ShowLoadingScreenAlpha());
}

// Fades in linearly over kLoadingFadeSeconds while the menu music fades out: 0.1 s in, alpha is
// 0.2 and the volume 0.8.
Routine GUIMenuControl::ShowLoadingScreenAlpha() {
    CanvasGroup* group = LoadingScreen ? LoadingScreen->GetComponent<CanvasGroup>() : nullptr;
    if (!group) {
        Debug::LogError("Menu: the loading screen has no fading group");
        co_return;
    }
    group->alpha = 0.0f;
    float counter = 0.0f;
    for (;;) {
        // The frame's time is added before the wait, so the value set after it lags by one frame.
        counter += Time::deltaTime();
        co_await WaitForEndOfFrame{};
        // The group pointer does not keep its component alive, so this check has to stand between
        // each wait and the next use of group.
        if (!LoadingScreen) co_return;  // the scene went while we waited
        // The last step sets alpha to exactly 1 and leaves the volume alone. If the step before
        // came at 0.48 s, the music stays at about 0.04.
        if (counter >= kLoadingFadeSeconds) {
            group->alpha = 1.0f;
            co_return;
        }
        // The counter is still 0 when no game time has passed; the screen then stays clear and the
        // music untouched.
        if (counter > 0.0f) {
            group->alpha = counter / kLoadingFadeSeconds;
            // The music follows the fade; it ends slightly above 0, at the last value set.
            if (audioSourceBackground) audioSourceBackground->volume = 1.0f - group->alpha;
        } else {
            group->alpha = 0.0f;
        }
    }
}

void GUIMenuControl::SetUINick(const std::string& _login) {
    if (TextNickName) TextNickName->text = _login;
}

}  // namespace longshot
