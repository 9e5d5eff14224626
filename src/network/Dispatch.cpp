// The per-frame dispatch: once a frame, on the main thread, what the network thread received is
// turned into calls on the menu and the battle. The order matters: a disconnect ordered by the
// master is seen before the reconnection it leads to, and an auth answer before the balances
// that follow it. The battle's records (snapshots, fire relays, bot shots) come last, in
// BattleDispatch.cpp, and only while the client is on the game server.
#include <string>

#include "menu/GUIMenuControl.h"
#include "menu/content/GameType.h"
#include "network/NetworkControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "text/Translations.h"

namespace longshot {

namespace {

constexpr double kMasterTickMilliseconds = 5000;
constexpr double kGameServerTickMilliseconds = 100;

constexpr std::int32_t kStatusMasterIdle = 0;
constexpr std::int32_t kStatusMatchFound = 2;
constexpr std::int32_t kStatusOnGameServer = 3;
constexpr std::int32_t kStatusLeaving = -2;
constexpr std::int32_t kStatusBackInMenu = -1;

constexpr std::int32_t kAuthIdentityRefused = 0;
constexpr std::int32_t kAuthBlocked = 1;
constexpr std::int32_t kAuthAccepted = 2;
constexpr std::int32_t kAuthMaintenance = 3;

constexpr std::int32_t kStatusTextUpdateGame = 7;  // "Please Update Game."

// "Level_00" .. "Level_02" by the range of the game type.
std::string BattleSceneName(std::int32_t numberReqGameMode) {
    return "Level_0" + std::to_string(RangeOr(numberReqGameMode, 0));
}

}  // namespace

void NetworkControl::Update() {
    // First, so the menu and the battle apply their resolution to this frame's window.
    FollowDisplay();
    if (!client) return;
    masterWatch_.Observe(Time::timeAsDouble(), client->countReceive.load());
    DispatchOpenedElsewhere();
    DispatchDisconnect();
    DispatchReconnection();
    DispatchMatchFound();
    DispatchServerInfo();
    DispatchAuthAnswer();
    DispatchBalances();
    DispatchBattle();
}

GUIMenuControl* NetworkControl::FindMenuControl() {
    GameObject* camera = GameObject::Find("Main Camera");
    return camera ? camera->GetComponent<longshot::GUIMenuControl>() : nullptr;
}

void NetworkControl::DispatchOpenedElsewhere() {
    if (client->flOpenedElsewhere.exchange(false, std::memory_order_acq_rel) &&
        client->isMasterConnect.load(std::memory_order_acquire)) {
        Debug::Log("Master: the account was signed in from elsewhere");
        openedElsewhere_ = true;
        openedElsewhereToShow_ = true;
        // A fresh connection, as the master closed our session: what was still unanswered (a
        // purchase, a search) is dropped, not repeated to a session that no longer exists.
        client->status.store(kStatusMasterIdle, std::memory_order_release);
        client->ConnectToServer(host, kMasterTickMilliseconds, true);
        ForgetPendingForReconnection();
    }
    if (!openedElsewhereToShow_) return;
    // Between scenes there is no menu yet: the screen waits for its first frame.
    GUIMenuControl = FindMenuControl();
    if (!GUIMenuControl) return;
    GUIMenuControl->ShowOpenedElsewhere();
    openedElsewhereToShow_ = false;
}

bool NetworkControl::SignInAgain() {
    openedElsewhere_ = false;
    return SendLastIdentityAgain();
}

void NetworkControl::DispatchDisconnect() {
    if (!client->flDisconnect.exchange(false, std::memory_order_acq_rel)) return;
    if (openedElsewhere_) {
        Debug::Log("Master: disconnect while signed in elsewhere; waiting for the player");
        return;
    }
    client->status.store(kStatusLeaving, std::memory_order_release);
    SceneManager::LoadScene("Menu");
}

void NetworkControl::DispatchReconnection() {
    if (client->status.load(std::memory_order_acquire) != kStatusBackInMenu) return;
    client->status.store(kStatusMasterIdle, std::memory_order_release);
    GUIMenuControl = FindMenuControl();
    if (GUIMenuControl) GUIMenuControl->ShowLoadingAuthMasterServer();
    client->ConnectToServer(host, kMasterTickMilliseconds, true);
    // Only now: until the switch a datagram of the game server may still be handled, and what
    // it left pending would wait for the next battle.
    ForgetPendingForReconnection();
    // The identity we last sent, not the sign-in component's fields: after a failed sign-in the
    // player went on with the fallback identity, and those fields are empty. With nothing sent
    // yet the sign-in is still under way and sends the identity itself when it completes.
    SendLastIdentityAgain();
}

void NetworkControl::DispatchMatchFound() {
    if (client->status.load(std::memory_order_acquire) != kStatusMatchFound) return;
    // Closed until this match's battle scene has started (DispatchBattle opens it).
    battleSceneStarted.store(false, std::memory_order_release);
    Taken(client->matchFoundFrame);
    client->ConnectToServer(client->ipGameServer, kGameServerTickMilliseconds, false);
    ForgetPendingBattleRecords();
    client->status.store(kStatusOnGameServer, std::memory_order_release);
    SceneManager::LoadScene(BattleSceneName(numberReqGameMode));
}

void NetworkControl::DispatchServerInfo() {
    if (!textServerInfo) return;
    const std::int32_t shownStatusAuth = CurrentAuthAnswer().statusAuth;
    std::int64_t countRUDP = 0;
    {
        std::lock_guard lock(client->sendRUDPLock);
        countRUDP = client->countRUDP;
    }
    textServerInfo->text = "RUDP: " + std::to_string(countRUDP) +
                           "\nStatus:" + std::to_string(client->status.load()) +
                           "\nPort: " + std::to_string(client->LocalPort()) + "\n" +
                           std::to_string(client->timePingBuf.load()) + "\n" +
                           std::to_string(client->timePingNoBuf.load()) +
                           "\nSend: " + std::to_string(client->countSend.load()) +
                           "\nRecieve: " + std::to_string(client->countReceive.load()) +
                           "\nStatusAuth: " + std::to_string(shownStatusAuth);
}

void NetworkControl::DispatchAuthAnswer() {
    // Flag and fields are taken together under thisLock: a repeat of the answer arriving now
    // cannot mix its fields with this one's.
    const std::optional<AuthAnswerState> answer = TakeAuthAnswer();
    if (!answer) return;
    GUIMenuControl = FindMenuControl();
    if (!GUIMenuControl) return;  // not in the menu: the answer is dropped
    longshot::GUIMenuControl& menu = *GUIMenuControl;

    if (answer->flVersionNotMatch) {
        menu.HideLoadingAuthMasterServer();
        if (menu.UpdateGame) menu.UpdateGame->SetActive(true);
        GameObject* panelText = GameObject::Find("TextPanelUpdate");
        Text* text = panelText ? panelText->GetComponent<Text>() : nullptr;
        if (!text) {
            Debug::LogError("Menu: the update panel has no text widget \"TextPanelUpdate\"");
            return;
        }
        text->text = Translations::GetTextStatusLoading(kStatusTextUpdateGame) + " (" +
                     Application::version() + ")";
        return;
    }
    if (answer->statusAuth == kAuthAccepted) {
        // Every repeat of the answer comes here too (the master repeats it until we acknowledge
        // it); the menu starts one download per authentication and ignores the repeats.
        menu.LoadWeaponBundles(answer->versionBundleWeaponSettings);
        menu.HideLoadingAuthMasterServer();
        return;
    }
    menu.HideAllWindow();
    switch (answer->statusAuth) {
        case kAuthIdentityRefused:
            menu.ShowAuthServerGooglePlayIdError();
            break;
        case kAuthBlocked:
            menu.ShowAuthMasterServerError();
            break;
        case kAuthMaintenance:
            menu.ShowTechWorkServer();
            break;
        default:
            break;  // a verdict we do not know shows nothing
    }
}

void NetworkControl::DispatchBalances() {
    if (!flReceiveBalances.load(std::memory_order_acquire)) return;
    if (!GUIMenuControl) GUIMenuControl = FindMenuControl();
    // Outside the menu scene there is nobody to show them to; they stay pending.
    if (!GUIMenuControl) return;
    // The flag is taken before the record is read, so a record arriving in between raises it
    // again and is shown next frame rather than lost.
    const std::shared_ptr<const BalancesRecord> balances = TakeBalancesToShow();
    if (!balances) return;
    Debug::Log("Balances");
    GUIMenuControl->RefreshUIData(*balances);
}

}  // namespace longshot
