#pragma once
// The battle's head-up display on "Main Camera", and the owner of the local player's battle
// actions: the trigger (misfire and jam rolls, the bullet's trace, the hit report, the magazine,
// the reload and the repair countdown), the scope and binocular views, the scope dials, the
// battle clock, the hit and miss numbers, the blood overlay, the wear bar, the armour offer and
// the help screen at the start, relocation, the respawn bought with crystals, leaving for the
// menu, and the name of the soldier under the cross-hair. After every frame's updates it copies
// the camera's aim into the network client, which sends it with each state frame.
//
// The per-frame dispatch of NetworkControl calls the display operations when a snapshot says the
// local player spawned, died or the battle ended; the scope dials call SetDial; TouchControl
// calls ShowNicknameAndRevenge; ScoreControl asks for the respawn price; the rest is bound to
// the display's buttons by the scene. Main thread only.
//
// The implementation is split by concern: GUIControl.cpp (start-up, the per-frame display, the
// views, dials and clock), Firing.cpp (the trigger), Relocation.cpp (relocation, the blackout,
// respawn and armour purchases, leaving).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Routine.h"
#include "platform/math/Random.h"
#include "platform/math/Vector3.h"

namespace longshot {

class AudioClip;
class AudioSource;
class CameraControl;
class GameControl;
class GameObject;
class Image;
class LevelControl;
class NetworkControl;
class ScoreControl;
class Slider;
class Text;
class TouchControl;
class WeaponSettings;
struct RaycastHit;
struct Sprite;

class GUIControl : public Component {
public:
    // Collaborators, found at start-up; NetworkControl is absent in a battle scene started on
    // its own (no "Network").
    Ref<longshot::NetworkControl> NetworkControl;
    Ref<longshot::TouchControl> TouchControl;
    Ref<longshot::WeaponSettings> WeaponSettings;
    Ref<longshot::GameControl> GameControl;
    Ref<longshot::CameraControl> CameraControl;
    Ref<longshot::ScoreControl> ScoreControl;
    Ref<longshot::LevelControl> LevelControl;

    Ref<GameObject> TrajectoryTarget;  // the aim node that walks along the line of sight
    Random rnd;                        // misfire, jam and damage rolls; tests seed it
    Ref<GameObject> DirtHitEmitter;    // template placed where a shot strikes the scene
    Ref<GameObject> BloodHitEmitter;   // template placed where a shot strikes a soldier
    float timeLastFire = 127;          // seconds since the last shot; 127: ready at the start
    float timeLastReload = 127;        // seconds since the last reload began
    bool flReload = false;             // a reload is in progress
    bool flReloadAudioStart = false;   // the reload's unload sound has played

    Ref<GameObject> ButtonShowScoreTable;                // "ShowScoreTable"
    Ref<GameObject> ButtonDislocation;                   // "ButtonDislocation"
    Ref<Image> ButtonDislocationImageCircleWhite;        // the relocation cooldown ring
    float timeLastDislocation = 127;                     // seconds since the last relocation request
    bool flDislocation = false;                          // the relocation cooldown runs

    Ref<GameObject> RingProgressBar;  // ring of the fire pause and the reload; its image is filled

    // Hit number, miss number, head-shot banner, miss banner; faded by the per-frame work.
    Ref<GameObject> ScoreText, MissScoreText, HeadShotText, MISSText;
    Ref<GameObject> Timetext;  // the battle clock
    Ref<Text> textTime;        // its text widget
    std::int32_t countRespawnCrystal = 0;  // respawns bought in this battle
    Ref<GameObject> BloodScreen;           // the blood overlay
    Ref<Image> ImageBloodScreen;           // its image
    std::int32_t prevHp = 100;             // hit points when the overlay last flashed
    float timeBloodSlowSetting = 0.5f;     // seconds a flash takes to fade
    float curTimeBloodSlow = 0;            // seconds since the last flash
    float timeShowText = 1;                // seconds the hit and miss numbers stay
    float timeLeftScoreText = 0, timeLeftMissScoreText = 0;
    bool flScoreText = false, flMissScoreText = false;
    float timeArmorBuy = 5;  // seconds left to buy armour

    Ref<GameObject> PanelName;   // name panel of the soldier under the cross-hair
    Ref<Text> TextNameTarget;    // that player's name
    Ref<GameObject> ImageKiller;  // shown when that player last killed us

    float timelastRepair = 0;         // seconds left to clear a misfire or jam
    std::int32_t flIntRepair = 0;     // 0 none, 1 clearing a misfire, 2 clearing a jam
    Ref<GameObject> Missfire, Jamming;  // the two panels
    Ref<Slider> MissfireSlider, JammingSlider;  // their repair progress, 0..1

    Ref<GameObject> Help;  // the help screen of new players
    Ref<GameObject> ConnectionLost;  // "Connection lost…" while the game server is silent
    bool flArmorHide = false;  // the armour offer is over
    bool flArmorBody = false, flArmorHelm = false;  // body armour / helmet bought
    std::int32_t balance = 0;  // dollars, from the balances record, lowered by armour bought
    Ref<GameObject> CheckMarkBody, CheckMarkHelmet;

    Ref<GameObject> Binocular;           // binocular overlay
    Ref<GameObject> ButtonBinocularOff;  // shown with the binoculars; back to the scope
    Ref<GameObject> ButtonBinocularOn;   // shown with the scope; takes the binoculars
    Ref<GameObject> Optic;               // scope overlay
    Ref<GameObject> ButtonFire;
    Ref<GameObject> TextBulletNumber;    // the magazine counter

    Ref<Image> ProcWearSlider;     // the wear bar: full while the gun is new
    Ref<Text> textBulletNumber;    // text widget of TextBulletNumber

    Ref<Image> DialGravityImage, DialWindImage;
    std::vector<std::shared_ptr<const Sprite>> DialGravity;  // 21 faces, clicks 0..20
    std::vector<std::shared_ptr<const Sprite>> DialWind;     // 37 faces, clicks 0..36
    std::int32_t dialGravityInt = 0;  // each click raises the line of fire one dial tick
    std::int32_t dialWindInt = 18;    // 18: no correction; above turns the fire left

    Ref<AudioSource> audioSource;  // this object's own
    std::shared_ptr<const AudioClip> audioClick;
    std::shared_ptr<const AudioClip> audioStartReload, audioEndReload;
    std::shared_ptr<const AudioClip> audioOpticMode, audioBinoMode;  // to the scope / binoculars

    std::int32_t maxWear = 0, curWear = 0;
    float procWear = 0;  // worn fraction, 0..1

    // The trigger (Firing.cpp).
    void Fire();                 // one press of the fire button
    int MissfireJamming();       // 0 the shot goes off, 1 misfire, 2 jam
    void GetWeaponWear();        // once, at start-up
    void StartRepairWeapon(int type);  // 1 misfire, otherwise jam
    void StartReloadAnim();

    // The display (GUIControl.cpp).
    void HelpStartShow();
    void HelpHide();
    // The player closes the armour offer before its time (Escape): it ends as when the time
    // runs out, and the server hears that we are ready.
    void HideArmorOffer();
    void SetBinocularOff();  // to the scope
    void SetBinocularOn();   // to the binoculars
    void HideAllGUI();       // the battle has ended
    void SetTime(std::uint8_t _time);  // seconds the battle has run
    void ShowConnectionLost(bool shown);  // the game server silent, or heard again
    void ResetBloodBullet();           // at each spawn
    void SetDial(bool isGravity, bool plus);
    void HideButtonDislocation();
    void HideButtonScoreTable();
    void HideButtonBinocularOff();
    void ShowButtonScoreTableRelocationOpticSelect();
    void ShowNicknameAndRevenge(bool flShow, int numberInRoom);

    // Relocation, purchases and leaving (Relocation.cpp).
    void GoToMainMenu();
    void RequestRespawn();
    int GetPriceRespawnInt() const;
    std::string GetPriceRespawn() const;
    void SendCMDDislocation();
    Routine ShowBlackOut();
    Routine IEHideBlackOut();
    void HideBlackOut();  // on arrival at a position
    void SendCMDBuyArmor(int type);  // 0 body, 1 helmet

protected:
    void Start() override;
    void Update() override;
    void LateUpdate() override;  // the aim into the client, after every component's Update

private:
    // Steps of the per-frame work, in the order Update runs them.
    void UpdateMagazineAndRing(float dt);  // Firing.cpp
    void UpdateDislocationCooldown();      // Relocation.cpp
    void UpdateTextFades(float dt);
    void UpdateBloodScreen(float dt);
    void UpdateArmorOffer(float dt);
    void UpdateRepair(float dt);  // Firing.cpp
    // The trace of one shot that went off, from the camera along the corrected line of sight
    // (Firing.cpp).
    void TraceShot();
    // `angles`: the camera's Euler angles, the shot's direction on the wire.
    void ResolveHit(const RaycastHit& hit, float distance, const Vector3& angles);
    void ShowMiss();
    void PlayClip(const std::shared_ptr<const AudioClip>& clip);
    // The scope view (false) or the binocular view (true): overlays, buttons, field of view.
    void SwitchView(bool binoculars);
    // The ready message, once per battle, only with "Network".
    void SendLevelLoadDone();
    // The blackout's fade over half a second: in (to black) or out (to clear).
    Routine FadeBlackOut(bool in);

    Ref<GameObject> ArmorMenu;          // "ArmorMenu"
    Ref<Text> TimeTextAdditionalArmor;  // its countdown
    Ref<Text> BalanceArmorText;         // dollars left for armour
    // Taken when the help screen or the armour offer opens: true when the player is new to this
    // gun type and closes the help screen to become ready. Hits counted later in the battle do
    // not change which of the two sends the ready message.
    bool helpScreenDecides = false;
    bool levelLoadDoneSent = false;
    RoutineId showBlackOutRoutine = 0;
};

}  // namespace longshot
