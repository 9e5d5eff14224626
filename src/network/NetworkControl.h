#pragma once
// The game-side owner of the one network client, on the object "Network". The first instance
// survives every scene load; the copy that each return to the menu brings along removes itself.
// It creates the Client for the master, offers the request wrappers through which the rest of
// the game sends requests, and keeps what the network thread received: the game-data handler
// copies each frame into its record under thisLock and raises that record's pending flag, which
// the main thread takes.
//
// Threads: everything here runs on the main thread except OnReceiveGameDataHandler, which runs
// on the network thread (the Client's strand).
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ClientLibrary/Client.h"
#include "network/AuthAnswer.h"
#include "network/BalancesRecord.h"
#include "network/BotFireRecord.h"
#include "network/CallbackGate.h"
#include "network/FireRelayRecord.h"
#include "network/MasterWatch.h"
#include "network/NetworkTap.h"
#include "network/SharedRecord.h"
#include "network/SnapshotRecord.h"
#include "network/SnapshotSilence.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector3.h"

namespace longshot {

class EffectsControl;
class GameObject;
class GameCentrControl;
class GameControl;
class GUIControl;
class GUIMenuControl;
class LevelControl;
class ScoreControl;
class Text;
class TouchControl;

class NetworkControl : public Component {
public:
    // The auth answer's fields as the main thread acts on them: one consistent copy.
    struct AuthAnswerState {
        std::int32_t statusAuth = 0;
        std::int32_t versionBundleWeaponSettings = 0;
        std::string reqVersionApk;
        bool flVersionNotMatch = false;
    };

    Ref<longshot::GameCentrControl> GameCentrControl;  // the sign-in component beside this one
    // The battle components on "Main Camera" of the battle scene; looked up again when missing.
    Ref<longshot::LevelControl> LevelControl;
    Ref<longshot::GameControl> GameControl;
    Ref<longshot::ScoreControl> ScoreControl;
    Ref<longshot::GUIControl> GUIControl;
    Ref<longshot::EffectsControl> EffectsControl;
    Ref<longshot::GUIMenuControl> GUIMenuControl;  // on "Main Camera" of the menu scene
    Ref<longshot::TouchControl> TouchControl;
    // The one client of the process. Always set once a controller has woken (offline when the
    // master could not be resolved); none again after the application quits. Tests reset it.
    static std::unique_ptr<Client> client;
    Ref<Text> textServerInfo;  // diagnostic text; may be absent

    // Pending flags: raised by the network thread after its copy, taken by the main thread.
    std::atomic<bool> flReceiveNewDataSnapshot{false};
    SnapshotBytes inputDataSnapshot{};  // thisLock
    std::atomic<bool> flReceiveNewStartAnimation{false};
    FireRelayBytes inputDataStartAnimation{};  // the fire relay record; thisLock
    std::atomic<bool> flReceiveAuthAnswer{false};
    // The auth answer's fields, rewritten by every repeat of the answer: thisLock.
    std::int32_t statusAuth = 0;
    std::int32_t versionBundleWeaponSettings = 0;  // content bundle version the master requires
    std::string reqVersionApk;                     // application version the master requires
    bool flVersionNotMatch = false;                // reqVersionApk is not the running version
    std::atomic<bool> flReceiveBalances{false};
    SharedRecord<BalancesRecord> inputDataBalances;  // replaced whole; read with load()
    std::atomic<bool> flReceiveFireBot{false};
    BotFireBytes inputFireBot{};         // thisLock
    static bool endGame;                 // the end of the current battle has been shown
    // Raised by the dispatch once the battle scene of the last match found has started, lowered
    // at the next match found and whenever the client is off the game server; the handler takes
    // game-server records only while it is up (TakesBattleRecords).
    std::atomic<bool> battleSceneStarted{false};
    std::int32_t numberReqGameMode = 0;  // game type of the last search: range + 3 x league
    // Guards the records above. The network thread holds it only for its copies and calls out to
    // nothing under it, so the main thread may take other locks while holding it: the snapshot
    // procedure calls into the battle (the log, the settings) under it.
    mutable std::mutex thisLock;
    static Ref<NetworkControl> _instance;  // the surviving instance
    static std::string host;  // the master's IPv4 address as dotted text; empty if unresolved
    // The screen size at start, which the menu restores and the battle's resolution is made
    // from. In a window it is the drawable's, kept current on every resize and full-screen
    // switch (FollowDisplay).
    static std::int32_t startScreenWidth, startScreenHeight;
    // 0 until the content bundle is loaded: written by the network thread (each auth answer) and
    // by the main thread (the bundle loaded).
    std::atomic<std::int32_t> statusSettingsLoaded{0};

    // The game-data callback: the parser's frame buffer, on the network thread.
    void OnReceiveGameDataHandler(const WakeFrameBuffer& wRxBuf);

    // Request wrappers, main thread. Each forwards to the builder of the same name on client.
    void SendGoogleIdAuth(std::string_view authId, std::string_view userName);
    void StartSearchGame(int typeGame);
    void Fire(int positionNumberTarget, int areaHit, int koffRange, int damage,
              const Vector3& pointPosition, const Vector3& vectorFire);
    void FireMiss(const Vector3& _pointPosition, const Vector3& _vectorFire);
    void SendCMDLevelLoadDone();
    void SendCMDDislocation();
    void SendCMDRequestRespawn();
    void SendCMDGetBalances();
    void SendCMDBuyWeapon(std::uint8_t type, std::uint8_t weapon);
    void SendCMDEquipWeapon(std::uint8_t type, std::uint8_t weapon);
    void SendCMDBuyUppgradeWeapon(std::uint8_t type, std::uint8_t gun, std::uint8_t upgrade,
                                  std::uint8_t level);
    void SendCMDRepairWeapon(std::uint8_t type, std::uint8_t gun);
    void SendCMDBuyCamo(std::uint8_t weapon);
    void SendCMDEquipCamo(std::uint8_t weapon);
    void SendCMDBuySkill(std::uint8_t skill);
    void SendCMDClientEvent(int typeEvent);
    void SendCMDStaminaAction(int typeEvent);
    void SendCMDBuyArmor(int type);
    void SendCMDRequestBuyUSD(int type);

    // What the per-frame dispatch takes from the network thread (main thread).
    // The pending auth answer, flag and fields taken together under thisLock; nothing if none.
    std::optional<AuthAnswerState> TakeAuthAnswer();
    // The current auth fields, copied under thisLock.
    AuthAnswerState CurrentAuthAnswer() const;
    // The newest balances record if one arrived since the last take. The flag is taken first and
    // the record read after it, so a record arriving in between raises the flag again and is
    // shown on the next take rather than lost.
    std::shared_ptr<const BalancesRecord> TakeBalances();
    // The same, but only once the master accepted us and the content bundle is loaded: balances
    // that come earlier stay pending until then.
    std::shared_ptr<const BalancesRecord> TakeBalancesToShow();
    // The pending fire relay or bot shot, flag cleared and record copied under thisLock.
    std::optional<FireRelayRecord> TakeFireRelay();
    std::optional<BotFireRecord> TakeFireBot();
    // The snapshot procedure on the pending snapshot, under thisLock for its whole run: the battle
    // step of the dispatch, also run alone by benchmarks. Nothing when none is pending; a
    // snapshot that finds the battle components missing stays pending.
    void ApplyPendingSnapshot();
    // Reconnection to the master: what was pending from the previous connection is forgotten.
    void ForgetPendingForReconnection();
    // The snapshot, fire relay and bot shot pending, forgotten: no record of one battle may
    // reach the next. Called once the client has switched servers, so none is still in flight.
    void ForgetPendingBattleRecords();
    // Whether the game-data handler takes game-server records (network thread): only while the
    // client is on the game server and the battle scene of the last match found has started.
    // Before that, and from leaving the battle on, they belong to no battle of ours: a battle
    // already over may still be sending from the same game server.
    bool TakesBattleRecords() const;
    // Authenticates again with the identity last sent through SendGoogleIdAuth, which is the
    // fallback identity after a failed sign-in, not the empty fields of the sign-in component.
    // Returns false, sending nothing, when no identity was sent yet.
    bool SendLastIdentityAgain();
    // The player's answer to a sign-in elsewhere: the identity goes out again (false when none
    // was sent yet), and the master's disconnects are heeded again.
    bool SignInAgain();

    // The master host name to use: the setting, or the embedded servers' address when it is empty.
    static std::string MasterHostName(std::string_view setting);

protected:
    void Awake() override;
    // The per-frame dispatch (Dispatch.cpp): what the network thread received, acted on in a
    // fixed order on the main thread.
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override;

private:
    void CreateClient();
    // The start size := the display's, when the platform reports one (a window). A phone's
    // screen never changes size; a window's does, and the menu and the battle then apply their
    // resolution rules to the new size in their per-frame work.
    static void FollowDisplay();
    // Starts the watch on the master's silence after an identity was sent.
    void WatchForTheMaster();
    // After a request the master answers (acknowledges, at least): the same watch, when the
    // master is the server we talk to.
    void WatchMasterRequest();
    void ReceiveAuthAnswer(const WakeFrameBuffer& wRxBuf);
    // Steps of the per-frame dispatch, in the order Update runs them.
    void DispatchOpenedElsewhere();
    void DispatchDisconnect();
    void DispatchReconnection();
    void DispatchMatchFound();
    void DispatchServerInfo();
    void DispatchAuthAnswer();
    void DispatchBalances();
    // Step 7, the battle (BattleDispatch.cpp).
    void DispatchBattle();
    // The six battle components on "Main Camera", looked up when any is missing; false while
    // any is still missing (the battle scene has not started yet).
    bool FindBattleComponents();
    // The snapshot procedure; the caller holds thisLock. True when it changed the settings,
    // which the caller then writes to disk with the lock released.
    bool ApplySnapshot();
    void PlaceLocalPlayer(int position);  // the camera to the firing position, and the display
    void DispatchShots();                 // the fire relay and the bot shot
    // The camera tagged "MainCamera", or the object "Main Camera".
    static GameObject* MainCameraObject();
    // The menu controller on "Main Camera" of the menu scene, looked up afresh; null elsewhere.
    longshot::GUIMenuControl* FindMenuControl();

    // Hands a record taken by the main thread to a recording, if one listens.
    void Taken(const WakeFrameBuffer& frame) const {
        if (tap_ && tap_->taken) tap_->taken(frame);
    }

    NetworkTap* tap_ = nullptr;  // the engine's; set at creation
    // Counts the snapshots the handler copied (thisLock), so a recording sees each one once
    // although the battle reads the last one again every frame once it is over.
    std::uint64_t snapshotsCopied_ = 0, snapshotsTaken_ = 0;
    // The snapshot procedure's scratch: which firing positions showed a soldier in play.
    std::vector<bool> seenSoldiers_;
    SnapshotSilence snapshotSilence_;  // tells the player of a silent game server
    // The master's silence after each identity sent (MasterWatch.h).
    MasterWatch masterWatch_;
    std::string masterHostName_;  // as configured, for the log
    // The identity last sent, kept for authenticating again; never logged.
    std::string lastAuthId_;
    std::string lastUserName_;
    bool identitySent_ = false;
    // The account was signed in from elsewhere and the player has not asked to sign in again:
    // nothing authenticates by itself meanwhile, or two clients would take the account from
    // each other for ever.
    bool openedElsewhere_ = false;
    bool openedElsewhereToShow_ = false;  // its screen, once a menu is there
    std::string applicationVersion_;  // read on the main thread at creation, for the handler
    std::shared_ptr<CallbackGate> gate_ = std::make_shared<CallbackGate>();
    Client* subscribedClient_ = nullptr;  // the client our handler is subscribed to, if any
    int subscription_ = 0;
};

}  // namespace longshot
