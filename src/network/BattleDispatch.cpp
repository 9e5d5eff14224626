// The battle step of the per-frame dispatch (only while the client is on the game server): the
// latest snapshot applied to the battle state, the avatars, the score table and the clock, and
// the relayed shots handed to the effects. Main thread.
//
// Every index in a snapshot comes from the network: a firing position outside the level's
// soldiers skips its block, and the roster is looked up without adding entries to it.
#include <vector>

#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "battle/SoldierControl.h"
#include "battle/TouchControl.h"
#include "network/NetworkControl.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"

namespace longshot {

namespace {

constexpr std::int32_t kStatusOnGameServer = 3;
constexpr float kCameraAboveSoldier = 2.4f;
const Vector3 kLookAtOnArrival{0.0f, 10.0f, 0.0f};  // the middle of the field, over the ground
constexpr float kDeathRoll = 60.0f;
// A player out of play in this camouflage sees the field rolled over, without the score table.
constexpr int kCamoWithoutDeathTable = 6;

// The roster entry of a slot, 0 when the match-found frame named no such slot. Read without
// inserting: the roster belongs to the match and is not ours to grow.
int RosterValue(const std::map<int, int>& roster, int slot) {
    const auto it = roster.find(slot);
    return it == roster.end() ? 0 : it->second;
}

}  // namespace

void NetworkControl::DispatchBattle() {
    if (client->status.load(std::memory_order_acquire) != kStatusOnGameServer) {
        battleSceneStarted.store(false, std::memory_order_release);
        return;
    }
    // On the frame of the match-found switch the menu scene is still loaded: what the game
    // server sends is taken from the first frame its battle scene's components are there.
    const double now = Time::timeAsDouble();
    if (!battleSceneStarted.load(std::memory_order_relaxed)) {
        if (!FindBattleComponents()) return;
        battleSceneStarted.store(true, std::memory_order_release);
        snapshotSilence_.Start(now);
    }
    if (tap_ && tap_->feed) tap_->feed();
    if (flReceiveNewDataSnapshot.load(std::memory_order_acquire)) snapshotSilence_.Heard(now);
    ApplyPendingSnapshot();
    // Once the battle is over its last snapshot stands: the silence after it is expected.
    if (!endGame)
        if (const std::optional<bool> lost = snapshotSilence_.Check(now))
            GUIControl->ShowConnectionLost(*lost);
    DispatchShots();
}

void NetworkControl::ApplyPendingSnapshot() {
    if (!flReceiveNewDataSnapshot.load(std::memory_order_acquire)) return;
    bool settingsChanged = false;
    {
        std::lock_guard lock(thisLock);
        settingsChanged = ApplySnapshot();
    }
    // The disk write comes after the lock: the network thread must never wait for it.
    if (settingsChanged) PlayerPrefs::Save();
}

bool NetworkControl::FindBattleComponents() {
    if (LevelControl && GameControl && ScoreControl && GUIControl && EffectsControl &&
        TouchControl) {
        return true;
    }
    GameObject* camera = GameObject::Find("Main Camera");
    if (!camera) return false;
    LevelControl = camera->GetComponent<longshot::LevelControl>();
    GameControl = camera->GetComponent<longshot::GameControl>();
    ScoreControl = camera->GetComponent<longshot::ScoreControl>();
    GUIControl = camera->GetComponent<longshot::GUIControl>();
    EffectsControl = camera->GetComponent<longshot::EffectsControl>();
    TouchControl = camera->GetComponent<longshot::TouchControl>();
    return LevelControl && GameControl && ScoreControl && GUIControl && EffectsControl &&
           TouchControl;
}

// Under thisLock for its whole run: the network thread may be writing the next snapshot.
bool NetworkControl::ApplySnapshot() {
    if (!FindBattleComponents()) return false;
    if (snapshotsTaken_ != snapshotsCopied_) {
        snapshotsTaken_ = snapshotsCopied_;
        Taken(inputDataSnapshot);
    }
    const SnapshotRecord record = SnapshotRecord::Read(inputDataSnapshot);

    if (record.battleOver()) {
        // The status is kept from the end too: the aiming reads it to stop, and without it the
        // view would go on turning (and its angles going out) behind the final table.
        GameControl->statusGameServer = record.statusGameServer;
        if (!endGame) {
            Debug::Log("Battle: over");
            // Set here, written to disk by our caller once the lock is free.
            PlayerPrefs::SetInt("flBattleResultsShow", 1);  // the menu shows the results
            GUIControl->HideAllGUI();
            ScoreControl->ShowTableScore(true);
            endGame = true;
            return true;
        }
        return false;  // the flag stays: nothing of this battle changes any more
    }

    GameControl->statusGameServer = record.statusGameServer;
    // Only the blocks actually read, and only the frame's own bytes: the rest of the buffer is an
    // earlier frame's.
    ScoreControl->newTableScore(std::span<const std::uint8_t>(inputDataSnapshot)
                                    .first(SnapshotRecord::FrameEnd(inputDataSnapshot)),
                                static_cast<int>(record.playerCount),
                                static_cast<int>(SnapshotRecord::kBlockSize),
                                static_cast<int>(SnapshotRecord::kFirstBlockAt));
    GUIControl->SetTime(static_cast<std::uint8_t>(record.time));

    longshot::LevelControl& level = *LevelControl;
    longshot::GameControl& game = *GameControl;
    const std::size_t soldierCount = level.soldiers.size();
    // Snapshots come every server tick: the scratch keeps its capacity from one to the next.
    std::vector<bool>& seen = seenSoldiers_;
    seen.assign(soldierCount, false);
    const int localSlot = client->numberInRoom.load(std::memory_order_relaxed);

    for (const SnapshotPlayerBlock& block : record.blocks()) {
        const int p = block.positionInLevel;
        if (p < 0 || static_cast<std::size_t>(p) >= soldierCount) continue;
        const int s = block.numberInRoom;
        const bool local = s == localSlot;
        if (local) {
            // Whatever the state: the killing hit lowers the hit points of a block already out
            // of play, and the death table marks the killer that block names.
            game.hp = block.hp;
            game.numberInRoomForRevenge = block.numberInRoomForRevenge;
        }
        if (block.inPlay() && local) {
            if (game.inGameStatus == 0 || game.positionInLevel != p) PlaceLocalPlayer(p);
        } else if (block.inPlay()) {
            if (static_cast<std::size_t>(p) < game.positionHp.size())
                game.positionHp[static_cast<std::size_t>(p)] = static_cast<std::uint8_t>(block.hp);
            seen[static_cast<std::size_t>(p)] = true;
            longshot::SoldierControl* soldier =
                static_cast<std::size_t>(p) < level.SoldierControl.size()
                    ? level.SoldierControl[static_cast<std::size_t>(p)].get()
                    : nullptr;
            if (!soldier) continue;
            if (!level.GetVisibleSoldier(p)) {
                // Dressed once, when the soldier appears: the roster does not change in a battle.
                Debug::Log("Battle: soldier {} shows slot {}", p, s);
                soldier->numberInRoom = s;
                level.SetVisibleSoldier(p, true);
                soldier->SetMaterialCamo(RosterValue(client->camo, s));
                soldier->SetAudioFireClip(RosterValue(client->guns, s));
                soldier->SetFlare(RosterValue(client->levelFlare, s));
                soldier->SetFireLevelAudio(RosterValue(client->levelFireAudio, s));
            }
            soldier->SetHead(block.angleHorizontal, block.angleVertical);
            soldier->SetBinocular(static_cast<std::uint8_t>(block.flBinocular));
        } else if (local && game.inGameStatus == 1) {
            // Just put out of play: the view rolls over where it stands.
            Debug::Log("Battle: out of play at firing position {}", p);
            if (GameObject* camera = MainCameraObject())
                camera->transform().SetRotation(Quaternion::Euler(0.0f, 0.0f, kDeathRoll));
            if (RosterValue(client->camo, s) != kCamoWithoutDeathTable)
                ScoreControl->ShowTableScore(false);
            GUIControl->SetBinocularOn();
            GUIControl->HideButtonScoreTable();
            GUIControl->HideButtonDislocation();
            GUIControl->HideButtonBinocularOff();
            game.inGameStatus = 0;
        }
    }

    // Soldiers of players out of play, or missing from this snapshot, disappear.
    for (std::size_t i = 0; i < soldierCount; ++i)
        level.SetVisibleSoldier(static_cast<int>(i), seen[i]);
    flReceiveNewDataSnapshot.store(false, std::memory_order_release);
    return false;
}

void NetworkControl::PlaceLocalPlayer(int position) {
    longshot::GameControl& game = *GameControl;
    const Ref<GameObject>& soldier = LevelControl->soldiers[static_cast<std::size_t>(position)];
    if (GameObject* camera = MainCameraObject(); camera && soldier) {
        Transform& view = camera->transform();
        const Vector3 eye = soldier->transform().position() + Vector3(0, kCameraAboveSoldier, 0);
        view.SetPositionAndRotation(eye, Quaternion::identity);
        view.LookAt(kLookAtOnArrival);
        TouchControl->SetBaseOriginalRotationCamera();
        if (GameObject* dust = GameObject::Find("DustParticles"))
            dust->transform().SetPositionAndRotation(eye, Quaternion::identity);
    }
    Debug::Log("Battle: placed at firing position {}", position);
    game.positionInLevel = position;
    if (game.inGameStatus == 0) {
        GUIControl->ResetBloodBullet();
        game.inGameStatus = 1;
    }
    GUIControl->HideBlackOut();
    ScoreControl->HideTableScore();
    GUIControl->ShowButtonScoreTableRelocationOpticSelect();
}

GameObject* NetworkControl::MainCameraObject() {
    if (Camera* camera = Camera::main()) return &camera->gameObject();
    return GameObject::Find("Main Camera");
}

void NetworkControl::DispatchShots() {
    const bool pending = flReceiveNewStartAnimation.load(std::memory_order_acquire) ||
                         flReceiveFireBot.load(std::memory_order_acquire);
    // Shots that come before the battle scene has started wait for it, as snapshots do.
    if (!pending || !FindBattleComponents()) return;
    if (const std::optional<FireRelayRecord> relay = TakeFireRelay()) {
        EffectsControl->CreateTracerBloodOrGround(relay->bytes);
        EffectsControl->UpdateIndicatorDamage(static_cast<std::uint8_t>(relay->firePosition),
                                              static_cast<std::uint8_t>(relay->targetPosition));
    }
    if (const std::optional<BotFireRecord> shot = TakeFireBot()) {
        const auto from = static_cast<std::uint8_t>(shot->firePosition);
        const auto to = static_cast<std::uint8_t>(shot->targetPosition);
        EffectsControl->CreateBotTracerBloodOrGround(from, to, static_cast<std::uint8_t>(shot->hit));
        EffectsControl->UpdateIndicatorDamage(from, to);
    }
}

}  // namespace longshot
