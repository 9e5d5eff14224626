// The display of GUIControl: start-up, the per-frame display work, the aim copied into the
// client, the scope and binocular views, the dials, the clock, the blood overlay, the armour
// offer and help screen, and the buttons other components show and hide.
#include "battle/GUIControl.h"

#include <cmath>
#include <fmt/format.h>

#include "battle/BattleSeed.h"
#include "battle/CameraControl.h"
#include "battle/GameControl.h"
#include "battle/HudObjects.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "menu/content/GameConstants.h"
#include "network/NetworkControl.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/resources/Resources.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {

namespace {

constexpr int kScopeFov = 12;         // vertical field of view through the scope
constexpr int kBinocularFov = 60;     // and through the binoculars
constexpr int kGravityClicks = 20;    // the gravity dial turns 0..20
constexpr int kWindClicks = 36;       // the wind dial 0..36
// A player with more soldier hits than this with a gun type knows the game: no help screen, the
// armour offer instead.
constexpr int kHitsForArmorOffer = 9;

// Soldier hits with gun type `curTypeGame`, counted by the trigger.
int HitsCount(int curTypeGame) {
    return PlayerPrefs::GetInt(fmt::format("hitsCount{}", curTypeGame));
}

void SetText(std::string_view objectName, const std::string& text) {
    if (Text* widget = hud::FindComponent<Text>(objectName)) widget->text = text;
}

}  // namespace

void GUIControl::Start() {
    ApplyBattleSeed(rnd, gameObject());
    if (GameObject* network = GameObject::Find("Network"))
        NetworkControl = network->GetComponent<longshot::NetworkControl>();
    if (GameObject* settings = GameObject::Find("GameSettings"))
        WeaponSettings = settings->GetComponent<longshot::WeaponSettings>();
    if (GameObject* mainCamera = GameObject::Find("Main Camera")) {
        GameControl = mainCamera->GetComponent<longshot::GameControl>();
        TouchControl = mainCamera->GetComponent<longshot::TouchControl>();
        CameraControl = mainCamera->GetComponent<longshot::CameraControl>();
        ScoreControl = mainCamera->GetComponent<longshot::ScoreControl>();
        LevelControl = mainCamera->GetComponent<longshot::LevelControl>();
    }
    TrajectoryTarget = GameObject::Find("TrajectoryTarget");

    ImageBloodScreen = hud::ComponentOf<Image>(BloodScreen);

    // The name panel and the killer mark lie inside the scope overlay and are found only while
    // it is shown.
    hud::SetShown(Optic, true);
    PanelName = GameObject::Find("PanelName");
    ImageKiller = GameObject::Find("ImageKiller");
    hud::SetShown(Optic, false);

    ButtonShowScoreTable = GameObject::Find("ShowScoreTable");
    ButtonDislocation = GameObject::Find("ButtonDislocation");
    ButtonDislocationImageCircleWhite =
        hud::FindComponent<Image>("ButtonDislocationImageCircleWhite");
    textBulletNumber = hud::ComponentOf<Text>(TextBulletNumber);
    textTime = hud::ComponentOf<Text>(Timetext);

    const int curTypeGame = GameControl ? GameControl->curTypeGame : 0;
    SetText("TextHelp", Translations::GetTextInLevel(curTypeGame + 1));
    SetText("TextHeaderMissfire", Translations::GetTextInLevel(11));
    SetText("TextHintMissfire", Translations::GetTextInLevel(12));
    SetText("TextHeaderJamming", Translations::GetTextInLevel(13));
    SetText("TextHintJamming", Translations::GetTextInLevel(14));
    if (Text* headShot = hud::ComponentOf<Text>(HeadShotText))
        headShot->text = Translations::GetTextInLevel(16);
    SetText("HeaderText", Translations::GetTextInLevel(17));
    SetText("TextBodyArmorDesc", Translations::GetTextInLevel(19));
    SetText("TextHelmArmorDesc", Translations::GetTextInLevel(21));

    if (GameControl && WeaponSettings) GameControl->bulletLastNumber = WeaponSettings->bulletNumber;
    curTimeBloodSlow = timeBloodSlowSetting;  // no flash pending

    balance = NetworkControl ? NetworkControl->inputDataBalances.load()->usd : 0;
    BalanceArmorText = hud::FindComponent<Text>("BalanceArmorText");
    if (BalanceArmorText) BalanceArmorText->text = fmt::format("$ {}", balance);

    CheckMarkBody = GameObject::Find("CheckMarkBody");
    CheckMarkHelmet = GameObject::Find("CheckMarkHelmet");
    hud::SetShown(CheckMarkBody, false);
    hud::SetShown(CheckMarkHelmet, false);
    Missfire = GameObject::Find("Missfire");
    Jamming = GameObject::Find("Jamming");
    MissfireSlider = hud::FindComponent<Slider>("SliderMissfireRepairProgress");
    JammingSlider = hud::FindComponent<Slider>("SliderJammingRepairProgress");
    hud::SetShown(Missfire, false);
    hud::SetShown(Jamming, false);

    ArmorMenu = GameObject::Find("ArmorMenu");
    TimeTextAdditionalArmor = hud::FindComponent<Text>("TimeTextAdditionalArmor");
    Help = GameObject::Find("Help");
    ConnectionLost = GameObject::Find("ConnectionLost");
    hud::SetShown(ConnectionLost, false);
    HelpStartShow();
    GetWeaponWear();

    audioSource = GetComponent<AudioSource>();
    audioEndReload = Resources::Load<AudioClip>("AudioDone/magazine_load_01");
    audioStartReload = Resources::Load<AudioClip>("AudioDone/magazine_unload_01");
    audioOpticMode = Resources::Load<AudioClip>("AudioDone/gun_rifle_sniper_scope_zoom_lens_01");
    audioBinoMode = Resources::Load<AudioClip>("AudioDone/gun_rifle_sniper_scope_zoom_lens_02");
}

void GUIControl::Update() {
    const float dt = Time::deltaTime();
    UpdateMagazineAndRing(dt);
    UpdateDislocationCooldown();
    UpdateTextFades(dt);
    UpdateBloodScreen(dt);
    UpdateArmorOffer(dt);
    UpdateRepair(dt);
}

void GUIControl::LateUpdate() {
    // Runs after every component's Update (the dispatch placing the camera, the touch aiming
    // turning it), so the tick that follows sends the aim of the frame just made.
    if (!NetworkControl || !NetworkControl::client) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    const Vector3 euler = camera->transform().eulerAngles();
    // A broken rotation must not reach the wire as an undefined conversion: the last good aim
    // stays.
    if (!std::isfinite(euler.x) || !std::isfinite(euler.y)) return;
    NetworkControl::client->angleHorizontal.store(static_cast<std::int32_t>(euler.y * 100.0f));
    NetworkControl::client->angleVertical.store(static_cast<std::int32_t>(euler.x * 100.0f));
}

void GUIControl::UpdateTextFades(float dt) {
    // Each number and its banner fade out together in the number's colour.
    const auto fade = [dt, this](bool& flag, float& timeLeft, const Ref<GameObject>& number,
                                 const Ref<GameObject>& banner) {
        if (!flag) return;
        timeLeft -= dt;
        if (timeLeft < 0) {
            flag = false;
            hud::SetShown(number, false);
            hud::SetShown(banner, false);
            return;
        }
        Text* numberText = hud::ComponentOf<Text>(number);
        if (!numberText) return;
        Color color = numberText->color;
        color.a = timeShowText > 0 ? timeLeft / timeShowText : 0.0f;
        numberText->color = color;
        if (Text* bannerText = hud::ComponentOf<Text>(banner)) bannerText->color = color;
    };
    fade(flScoreText, timeLeftScoreText, ScoreText, HeadShotText);
    fade(flMissScoreText, timeLeftMissScoreText, MissScoreText, MISSText);
}

void GUIControl::UpdateBloodScreen(float dt) {
    if (!GameControl) return;
    const int hp = GameControl->hp;
    if (hp < prevHp) {
        // Before its first placement the server reports a player not yet in play with no hit
        // points: nothing hit us, so the overlay follows without a flash.
        if (GameControl->positionInLevel >= 0) curTimeBloodSlow = 0;
        prevHp = hp;
    }
    if (curTimeBloodSlow < timeBloodSlowSetting) {
        curTimeBloodSlow += dt;
        // A flash starts at full and settles at 1 - hp / 100: the fewer hit points, the redder.
        const float alpha =
            std::max(0.0f, 1.0f - curTimeBloodSlow * static_cast<float>(hp) /
                                      (timeBloodSlowSetting * 100.0f));
        if (ImageBloodScreen) ImageBloodScreen->color = Color(1, 1, 1, alpha);
    }
}

void GUIControl::UpdateArmorOffer(float dt) {
    if (flArmorHide) return;
    timeArmorBuy -= dt;
    if (timeArmorBuy < 0 || (flArmorBody && flArmorHelm)) {
        HideArmorOffer();
    } else if (TimeTextAdditionalArmor) {
        TimeTextAdditionalArmor->text = fmt::format("{}", static_cast<int>(timeArmorBuy));
    }
}

void GUIControl::HideArmorOffer() {
    if (flArmorHide) return;
    flArmorHide = true;
    hud::SetShown(ArmorMenu, false);
    SendLevelLoadDone();
}

void GUIControl::HelpStartShow() {
    helpScreenDecides = HitsCount(GameControl ? GameControl->curTypeGame : 0) <= kHitsForArmorOffer;
    if (!helpScreenDecides) {
        HelpHide();
        return;
    }
    // A newer player reads the help screen and is offered no armour.
    flArmorHide = true;
    hud::SetShown(ArmorMenu, false);
}

void GUIControl::HelpHide() {
    if (helpScreenDecides) SendLevelLoadDone();
    hud::SetShown(Help, false);
}

void GUIControl::SendLevelLoadDone() {
    // The server is told once that we are ready: a second press of the help button (or a help
    // screen closed after the offer ended) must not send it again.
    if (levelLoadDoneSent || !NetworkControl) return;
    levelLoadDoneSent = true;
    NetworkControl->SendCMDLevelLoadDone();
}

void GUIControl::PlayClip(const std::shared_ptr<const AudioClip>& clip) {
    if (!audioSource) return;
    audioSource->clip = clip;
    audioSource->Play();
}

void GUIControl::SetBinocularOff() {
    SwitchView(false);
}

void GUIControl::SetBinocularOn() {
    SwitchView(true);
}

void GUIControl::SwitchView(bool binoculars) {
    PlayClip(binoculars ? audioBinoMode : audioOpticMode);
    hud::SetShown(Binocular, binoculars);
    hud::SetShown(ButtonBinocularOff, binoculars);
    hud::SetShown(ButtonBinocularOn, !binoculars);
    hud::SetShown(Optic, !binoculars);
    hud::SetShown(TextBulletNumber, !binoculars);
    hud::SetShown(ButtonFire, !binoculars);
    if (CameraControl) CameraControl->SetCameraAngle(binoculars ? kBinocularFov : kScopeFov);
    if (TouchControl) TouchControl->SetBaseOriginalRotationCameraTouhActive();
    if (NetworkControl && NetworkControl::client) NetworkControl::client->flBinoculars = binoculars;
}

void GUIControl::HideAllGUI() {
    for (const Ref<GameObject>* object :
         {&Binocular, &ButtonBinocularOff, &ButtonBinocularOn, &Optic, &TextBulletNumber,
          &ButtonFire, &RingProgressBar, &Missfire, &Jamming})
        hud::SetShown(*object, false);
    if (CameraControl) CameraControl->SetCameraAngle(kScopeFov);
    if (TouchControl) TouchControl->SetBaseOriginalRotationCameraTouhActive();
    // The results flag the dispatch has just set goes to disk from the dispatch, once it has
    // let go of its lock: this runs under it.
}

void GUIControl::ShowConnectionLost(bool shown) {
    hud::SetShown(ConnectionLost, shown);
}

void GUIControl::SetDial(bool isGravity, bool plus) {
    if (audioSource) audioSource->clip = audioClick;
    // At a limit nothing sounds and the face is set again unchanged.
    const auto turn = [&](std::int32_t& clicks, int most, void (longshot::TouchControl::*step)(bool),
                          const Ref<Image>& face,
                          const std::vector<std::shared_ptr<const Sprite>>& faces) {
        if (plus ? clicks < most : clicks > 0) {
            clicks += plus ? 1 : -1;
            if (audioSource) audioSource->Play();
            if (TouchControl) (TouchControl.get()->*step)(plus);
        }
        if (face && clicks >= 0 && clicks < static_cast<int>(faces.size()))
            face->sprite = faces[static_cast<std::size_t>(clicks)];
    };
    if (isGravity) {
        turn(dialGravityInt, kGravityClicks, &TouchControl::SetDialGravity, DialGravityImage,
             DialGravity);
    } else {
        turn(dialWindInt, kWindClicks, &TouchControl::SetDialWind, DialWindImage, DialWind);
    }
}

void GUIControl::SetTime(std::uint8_t _time) {
    const int left = (Settings::timeGame - std::min<int>(_time, Settings::timeGame)) % 256;
    if (textTime) textTime->text = fmt::format("{}:{:02}", left / 60, left % 60);
}

void GUIControl::ResetBloodBullet() {
    if (GameControl) prevHp = GameControl->hp;
    // A flash still fading from the killing hit must not paint the new life red again.
    curTimeBloodSlow = timeBloodSlowSetting;
    if (ImageBloodScreen) ImageBloodScreen->color = Color(1, 1, 1, 0);
    if (GameControl && WeaponSettings) GameControl->bulletLastNumber = WeaponSettings->bulletNumber;
}

void GUIControl::HideButtonDislocation() {
    hud::SetShown(ButtonDislocation, false);
}

void GUIControl::HideButtonScoreTable() {
    hud::SetShown(ButtonShowScoreTable, false);
}

void GUIControl::HideButtonBinocularOff() {
    hud::SetShown(ButtonBinocularOff, false);
}

void GUIControl::ShowButtonScoreTableRelocationOpticSelect() {
    hud::SetShown(ButtonDislocation, true);
    hud::SetShown(ButtonShowScoreTable, true);
    // The two view switches share one slot: an arrival (a relocation keeps the view) shows the
    // one of the view the player is in, never both. Through the binoculars (after a spawn
    // always) that is the way back to the scope.
    const bool binoculars = !Binocular || Binocular->activeSelf();
    hud::SetShown(ButtonBinocularOff, binoculars);
    hud::SetShown(ButtonBinocularOn, !binoculars);
}

void GUIControl::ShowNicknameAndRevenge(bool flShow, int numberInRoom) {
    if (!flShow) {
        hud::SetShown(PanelName, false);
        hud::SetShown(ImageKiller, false);
        return;
    }
    hud::SetShown(PanelName, true);
    if (TextNameTarget) {
        // Looked up without inserting: the roster is the network thread's to write.
        std::string name;
        if (NetworkControl && NetworkControl::client) {
            const auto& names = NetworkControl::client->userName;
            if (const auto it = names.find(numberInRoom); it != names.end()) name = it->second;
        }
        TextNameTarget->text = name;
    }
    hud::SetShown(ImageKiller,
                  GameControl && numberInRoom == GameControl->numberInRoomForRevenge);
}

}  // namespace longshot
