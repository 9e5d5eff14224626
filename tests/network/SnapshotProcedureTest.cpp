// The battle step of NetworkControl's per-frame dispatch on the real battle scene "Level_00", entered
// from the real menu scene as the game enters it: snapshots handed to the game-data handler as the
// parser hands them over, then one frame. What the snapshot procedure does to the camera, the
// avatars, the battle state and the score table, and the network's indexes it must not trust.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <chrono>
#include <cmath>
#include <thread>

#include "battle/EffectsControl.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/LevelControl.h"
#include "battle/ScoreControl.h"
#include "battle/SoldierControl.h"
#include "battle/TouchControl.h"
#include "bundle/BundleInfo.h"
#include "menu/content/ContentFiles.h"
#include "network/BalancesRecord.h"
#include "platform/audio/AudioSource.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/math/Mathf.h"
#include "platform/render/MeshRenderer.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneFixture.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"
#include "support/WireFixtures.h"

namespace longshot::test {
namespace {

constexpr int kOwnSlot = 0;

// A snapshot frame buffer as the decoder leaves it; bytes past the frame hold `stale`.
WakeFrameBuffer Snapshot(std::initializer_list<SnapshotBlock> blocks, int statusGameServer = 0,
                         int time = 10, int numberPlayers = -1, std::uint8_t stale = 0) {
    return SnapshotFrame(blocks, {numberPlayers, statusGameServer, time}, stale);
}

// The menu first (it brings "Network" with its NetworkControl on an offline client), the bundle
// open as the menu leaves it, a match of close range found: then the battle scene.
class SnapshotProcedure : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        Logging::SetConsole(false);
        LoadMenu(2);
        network = NetworkControl::_instance.get();
        ASSERT_NE(network, nullptr);
        auto loaded = AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath);
        ASSERT_TRUE(loaded.bundle) << loaded.error;
        // The first close-range gun equipped.
        network->inputDataBalances.store(
            std::make_shared<const BalancesRecord>(Balances().EquippedGun(0, 1).Record()));
        network->numberReqGameMode = 0;
        Client& c = *NetworkControl::client;
        c.userName = {{0, "me"}, {1, "Bob"}, {2, "Cid"}, {3, "Dee"}};
        // Slot 4 is left out of the roster on purpose.
        c.camo = {{0, 0}, {1, 3}, {2, 6}, {3, 1}};
        c.guns = {{0, 0}, {1, 2}, {2, 1}, {3, 0}};
        c.levelFlare = {{0, 0}, {1, 40}, {2, 0}, {3, 0}};
        c.levelFireAudio = {{0, 100}, {1, 50}, {2, 100}, {3, 100}};
        c.numberInRoom = kOwnSlot;
        MatchFound();
        if (enterBattle) EnterBattle();
    }
    void TearDown() override {
        NetworkControl::endGame = false;
        AssetBundle::UnloadAllAssetBundles(true);
        Logging::SetConsole(true);
        SceneFixture::TearDown();
    }

    // What the parser leaves when the master's match-found frame arrives; the offline client's
    // switch to that game server sends nothing.
    void MatchFound() {
        Client& c = *NetworkControl::client;
        c.ipGameServer = test::TestAddress("127.0.8.4");
        c.status = 2;
    }
    // The dispatch switches to the game server and asks for the battle scene, which replaces the
    // menu at the next frame.
    void EnterBattle() {
        engine.Step(kFrame);
        ASSERT_EQ(NetworkControl::client->status.load(), 3);
        engine.Step(kFrame);
        ASSERT_EQ(engine.activeSceneName(), "Level_00");
        ASSERT_GE(Level().soldiers.size(), 5u);
    }

    void Receive(const WakeFrameBuffer& frame) { network->OnReceiveGameDataHandler(frame); }
    // A bot's shot from one firing position at another, as the parser hands it over.
    void ReceiveBotShot(int from, int at, int hit = 1) {
        WakeFrameBuffer bot{};
        const std::uint8_t bytes[] = {23,
                                      7,
                                      0,
                                      0,
                                      0,
                                      static_cast<std::uint8_t>(++botShotId),
                                      static_cast<std::uint8_t>(from),
                                      static_cast<std::uint8_t>(at),
                                      static_cast<std::uint8_t>(hit)};
        std::copy(std::begin(bytes), std::end(bytes), bot.begin());
        Receive(bot);
    }
    void ReceiveAndStep(const WakeFrameBuffer& frame) {
        Receive(frame);
        engine.Step(kFrame);
    }

    GameObject& MainCamera() { return *GameObject::Find("Main Camera"); }
    GameControl& Game() { return *MainCamera().GetComponent<GameControl>(); }
    LevelControl& Level() { return *MainCamera().GetComponent<LevelControl>(); }
    ScoreControl& Score() { return *MainCamera().GetComponent<ScoreControl>(); }
    GUIControl& Display() { return *MainCamera().GetComponent<GUIControl>(); }
    EffectsControl& Effects() { return *MainCamera().GetComponent<EffectsControl>(); }
    SoldierControl& Soldier(int position) { return *Level().SoldierControl.at(position); }
    Vector3 Euler() { return MainCamera().transform().eulerAngles(); }
    bool TableShown() { return AnyNamed("tableCanvas")->activeSelf(); }

    Vector3 SoldierAt(int position) {
        return Level().soldiers[static_cast<std::size_t>(position)]->transform().position();
    }
    bool Visible(int position) { return Level().GetVisibleSoldier(position); }
    bool Wears(int position, int camo) {
        return Soldier(position).mesh->material == Level().MatCamo.at(camo);
    }

    // Degrees between the camera's view and the direction to `point` (the aiming sway of the
    // scope moves it by a fraction of a degree).
    float DegreesOffLookingAt(const Vector3& point) {
        const Transform& view = MainCamera().transform();
        return Vector3::Angle(view.forward(), point - view.position());
    }

    bool enterBattle = true;
    NetworkControl* network = nullptr;
    int botShotId = 0;
};

TEST_F(SnapshotProcedure, TheLocalPlayerIsPlacedOncePerPositionChange) {
    GameObject* dust = GameObject::Find("DustParticles");
    ASSERT_NE(dust, nullptr);
    dust->transform().SetRotation(Quaternion::Euler(10, 20, 30));
    ReceiveAndStep(Snapshot(
        {{.numberInRoom = kOwnSlot, .positionInLevel = 2, .hp = 90, .numberInRoomForRevenge = 3}}));

    const Vector3 eye = SoldierAt(2) + Vector3(0, 2.4f, 0);
    EXPECT_EQ(MainCamera().transform().position(), eye);
    EXPECT_LT(DegreesOffLookingAt({0, 10, 0}), 1.0f);
    EXPECT_EQ(dust->transform().position(), eye);
    EXPECT_EQ(dust->transform().rotation(), Quaternion::identity);
    EXPECT_EQ(Game().inGameStatus, 1);
    EXPECT_EQ(Game().positionInLevel, 2);
    EXPECT_EQ(Game().hp, 90);
    EXPECT_EQ(Game().numberInRoomForRevenge, 3);
    EXPECT_FALSE(network->flReceiveNewDataSnapshot);
    EXPECT_FALSE(Visible(2)) << "our own avatar is never shown";

    // The same position again: the player has turned meanwhile and is not turned back.
    MainCamera().transform().SetPosition({1, 1, 1});
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2, .hp = 70}}));
    EXPECT_EQ(MainCamera().transform().position(), Vector3(1, 1, 1));
    EXPECT_EQ(Game().hp, 70);

    // Relocated by the server: placed again, once.
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 4}}));
    EXPECT_EQ(MainCamera().transform().position(), SoldierAt(4) + Vector3(0, 2.4f, 0));
    EXPECT_LT(DegreesOffLookingAt({0, 10, 0}), 1.0f);
    EXPECT_EQ(Game().positionInLevel, 4);
}

// The scope and the binoculars share one slot of the column: each arrival, a relocation too,
// shows the switch of the view the player is in and hides the other.
TEST_F(SnapshotProcedure, AnArrivalShowsOnlyTheViewSwitchOfTheViewItKeeps) {
    GUIControl& display = Display();
    const auto shown = [&] {
        return std::pair(display.ButtonBinocularOn->activeSelf(),
                         display.ButtonBinocularOff->activeSelf());
    };
    const auto bino = std::pair(true, false), scope = std::pair(false, true);
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1}}));
    EXPECT_EQ(shown(), scope) << "spawned through the binoculars: the way to the scope";
    display.SetBinocularOff();
    EXPECT_EQ(shown(), bino);
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 4}}));
    EXPECT_EQ(Game().positionInLevel, 4);
    EXPECT_TRUE(display.Optic->activeSelf()) << "a relocation keeps the scope up";
    EXPECT_EQ(shown(), bino);
    display.SetBinocularOn();
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2}}));
    EXPECT_EQ(shown(), scope);
}

TEST_F(SnapshotProcedure, OtherSoldiersAreDressedOnceShownWhileInPlayAndHiddenWhenAbsent) {
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 0},
                             {.numberInRoom = 1,
                              .positionInLevel = 3,
                              .angleHorizontal = 9000,
                              .flBinocular = 1,
                              .hp = 55}}));
    ASSERT_TRUE(Visible(3));
    SoldierControl& bob = Soldier(3);
    EXPECT_EQ(bob.numberInRoom, 1);
    EXPECT_TRUE(Wears(3, 3));
    EXPECT_FLOAT_EQ(bob.audioSource->volume, 0.5f);
    EXPECT_EQ(bob.audioSource->clip, Level().FireClip[2]);
    EXPECT_TRUE(bob.flBinocular);
    EXPECT_EQ(Game().positionHp[3], 55);
    for (int p : {1, 2, 4}) EXPECT_FALSE(Visible(p)) << p;
    EXPECT_FALSE(Visible(0)) << "our own avatar is never shown";

    // While shown it is posed on every snapshot but dressed only once: a roster change does not
    // reach it.
    NetworkControl::client->camo[1] = 5;
    ReceiveAndStep(
        Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 0},
                  {.numberInRoom = 1, .positionInLevel = 3, .angleHorizontal = 18000, .hp = 40}}));
    EXPECT_TRUE(Wears(3, 3));
    EXPECT_FALSE(bob.flBinocular);
    EXPECT_EQ(Game().positionHp[3], 40);

    // Out of play, then missing from the snapshot: hidden either way; dressed afresh on return.
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 0},
                             {.numberInRoom = 1, .positionInLevel = 3, .playerState = 0}}));
    EXPECT_FALSE(Visible(3));
    ReceiveAndStep(Snapshot({{.numberInRoom = 1, .positionInLevel = 3}}));
    EXPECT_TRUE(Visible(3));
    EXPECT_TRUE(Wears(3, 5));
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 0}}));
    EXPECT_FALSE(Visible(3));
}

TEST_F(SnapshotProcedure, PutOutOfPlayTheViewRollsAndTheTableOpensExceptInCamouflage6) {
    for (const int camo : {0, 6}) {
        SCOPED_TRACE(camo);
        NetworkControl::client->camo[kOwnSlot] = camo;
        Score().HideTableScore();
        ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1}}));
        ASSERT_EQ(Game().inGameStatus, 1);
        ReceiveAndStep(
            Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1, .playerState = 0}}));
        EXPECT_EQ(Game().inGameStatus, 0);
        const Vector3 euler = Euler();
        EXPECT_NEAR(euler.x, 0, 1e-3);
        EXPECT_NEAR(euler.y, 0, 1e-3);
        EXPECT_NEAR(euler.z, 60, 1e-3);
        EXPECT_EQ(TableShown(), camo != 6);
        // Still out of play: nothing rolls or opens again.
        Score().HideTableScore();
        MainCamera().transform().SetRotation(Quaternion::identity);
        ReceiveAndStep(
            Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1, .playerState = 0}}));
        EXPECT_FALSE(TableShown());
        EXPECT_EQ(MainCamera().transform().rotation(), Quaternion::identity);
    }
}

TEST_F(SnapshotProcedure, OfTwoSnapshotsBetweenFramesOnlyTheLaterIsApplied) {
    Receive(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1},
                      {.numberInRoom = 1, .positionInLevel = 2}}));
    Receive(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 3},
                      {.numberInRoom = 2, .positionInLevel = 4}},
                     0, 42));
    engine.Step(kFrame);
    EXPECT_EQ(Game().positionInLevel, 3);
    EXPECT_EQ(MainCamera().transform().position(), SoldierAt(3) + Vector3(0, 2.4f, 0));
    EXPECT_FALSE(Visible(2));
    EXPECT_TRUE(Visible(4));
    EXPECT_EQ(Soldier(4).numberInRoom, 2);
}

// A game server that goes silent: after five seconds of frames without a snapshot the battle says
// "Connection lost…" (and only says it: the MENU button still works through it), and a snapshot
// hides it again. Each change is logged once.
TEST_F(SnapshotProcedure, FiveSecondsWithoutASnapshotShowConnectionLostUntilOneComes) {
    const auto steps = [this](float seconds) {
        for (float t = 0; t < seconds; t += kFrame) engine.Step(kFrame);
    };
    const auto lines = [](std::string_view text) {
        int count = 0;
        for (const auto& line : Logging::Memory().Lines())
            if (line.text.find(text) != std::string::npos) ++count;
        return count;
    };
    GameObject* notice = AnyNamed("ConnectionLost");
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(AnyNamed("TextConnectionLost")->GetComponent<Text>()->text, "Connection lost…");
    Logging::Memory().Clear();
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1}}));
    steps(4.8f);
    EXPECT_FALSE(notice->activeInHierarchy());
    steps(0.3f);
    EXPECT_TRUE(notice->activeInHierarchy());
    steps(3.0f);
    EXPECT_EQ(lines("no snapshot from the game server"), 1);

    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1}}, 0, 11));
    EXPECT_FALSE(notice->activeInHierarchy());
    steps(1.0f);
    EXPECT_EQ(lines("snapshots from the game server again"), 1);

    steps(5.1f);
    ASSERT_TRUE(notice->activeInHierarchy());
    // The notice is no time-out, and no wall before the way out.
    GameObject* menuButton = AnyNamed("ButtonGoToMainMenu");
    const Vector2 centre = menuButton->GetComponent<RectTransform>()->screenRect().center();
    EXPECT_EQ(EventSystem::Of(engine).PressTargetAt(centre), menuButton);
    EventSystem::Of(engine).PointerDown(centre);
    engine.Step(kFrame);
    EventSystem::Of(engine).PointerUp(centre);
    engine.Step(kFrame);
    engine.Step(kFrame);
    EXPECT_EQ(engine.activeSceneName(), "Menu");
}

TEST_F(SnapshotProcedure, TheEndIsShownOnceAndNothingChangesAfterIt) {
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1},
                             {.numberInRoom = 1, .positionInLevel = 2}}));
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 3},
                             {.numberInRoom = 1, .positionInLevel = 4}},
                            1));
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 1);
    EXPECT_TRUE(NetworkControl::endGame);
    EXPECT_TRUE(TableShown());
    EXPECT_TRUE(Score().GOZeroTime->activeSelf());  // the final table
    EXPECT_FALSE(Display().Optic->activeSelf());
    // Nothing of the ended battle's snapshot is applied; it stays pending.
    EXPECT_EQ(Game().positionInLevel, 1);
    EXPECT_TRUE(Visible(2));
    EXPECT_TRUE(network->flReceiveNewDataSnapshot);

    PlayerPrefs::SetInt("flBattleResultsShow", 0);
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 3}}, 2));
    engine.Step(kFrame);
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 0);
    EXPECT_EQ(Game().positionInLevel, 1);
}

// The local player's block out of play still carries his hit points and his killer: the killing
// hit shows blood and the death table marks who made it. Nobody is marked before that, and a shot
// at a firing position is taken for one at us only once we stand there; then the arrow points at
// the shooter.
TEST_F(SnapshotProcedure, OutOfPlayTheBlockStillGivesTheHitPointsAndTheKiller) {
    const auto marked = [&] {
        std::vector<int> rows;
        for (int r = 0; r < 5; ++r)
            if (Score().killIcon[static_cast<std::size_t>(r)]->activeSelf()) rows.push_back(r);
        return rows;
    };
    ReceiveBotShot(4, 0);
    engine.Step(kFrame);
    EXPECT_FALSE(Effects().flIndicatorAfterDamage) << "not placed yet: position 0 is not ours";

    // Rows keep the block order at equal scores: row 0 is ours, row 1 slot 1's.
    const SnapshotBlock alive{.numberInRoom = kOwnSlot, .positionInLevel = 2, .hp = 100};
    const SnapshotBlock bob{.numberInRoom = 1, .positionInLevel = 0};
    ReceiveAndStep(Snapshot({alive, bob}));
    ReceiveAndStep(Snapshot({alive, bob}));
    EXPECT_EQ(Game().numberInRoomForRevenge, GameControl::kNobody);
    EXPECT_THAT(marked(), ::testing::IsEmpty());

    // Shot from position 0: the arrow shows the shooter, straight ahead and then to the left.
    Transform& view = MainCamera().transform();
    const Vector3 shooter = SoldierAt(0);
    ReceiveBotShot(0, 2);
    // Turned as the aiming turns it, so the view rests there.
    const auto turn = [&](auto how) {
        how();
        MainCamera().GetComponent<TouchControl>()->SetBaseOriginalRotationCamera();
    };
    turn([&] { view.LookAt({shooter.x, view.position().y, shooter.z}); });
    engine.Step(kFrame);
    ASSERT_TRUE(Effects().flIndicatorAfterDamage);
    const auto roll = [&] {
        return Mathf::DeltaAngle(0,
                                 Effects().IndicatorAfterDamage->transform().localEulerAngles().z);
    };
    EXPECT_NEAR(roll(), 0, 2);
    turn([&] { view.Rotate({0, 90, 0}); });  // the shooter now lies to our left
    engine.Step(kFrame);
    EXPECT_NEAR(roll(), 90, 2);

    // Killed by slot 1: out of play, no hit points left, slot 1 the killer.
    const SnapshotBlock dead{.numberInRoom = kOwnSlot,
                             .positionInLevel = 2,
                             .playerState = 0,
                             .hp = 0,
                             .numberInRoomForRevenge = 1};
    ReceiveAndStep(Snapshot({dead, bob}));
    EXPECT_EQ(Game().inGameStatus, 0);
    EXPECT_EQ(Game().hp, 0);
    EXPECT_EQ(Game().numberInRoomForRevenge, 1);
    engine.Step(kFrame);
    EXPECT_GT(Display().ImageBloodScreen->color.a, 0.9f) << "the killing hit shows blood";
    ReceiveAndStep(Snapshot({dead, bob}));
    EXPECT_TRUE(TableShown());
    EXPECT_THAT(marked(), ::testing::ElementsAre(1));
}

// No blood before the first placement (the server reports a player not yet in play with no hit
// points), and none on the new life after a respawn that follows the killing hit's flash at once.
TEST_F(SnapshotProcedure, BloodOnlyForHitsTakenNeverBeforeTheFirstSpawnOrAfterARespawn) {
    const auto blood = [&] { return Display().ImageBloodScreen->color.a; };
    const SnapshotBlock waiting{
        .numberInRoom = kOwnSlot, .positionInLevel = 2, .playerState = 0, .hp = 0};
    ReceiveAndStep(Snapshot({waiting}));
    ReceiveAndStep(Snapshot({waiting}));
    EXPECT_EQ(blood(), 0.0f) << "not yet in play is not hurt";

    const SnapshotBlock alive{.numberInRoom = kOwnSlot, .positionInLevel = 2, .hp = 100};
    ReceiveAndStep(Snapshot({alive}));
    EXPECT_EQ(blood(), 0.0f);
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2, .hp = 40}}));
    EXPECT_GT(blood(), 0.9f) << "a hit flashes";

    ReceiveAndStep(
        Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2, .playerState = 0, .hp = 0}}));
    EXPECT_GT(blood(), 0.9f) << "the killing hit flashes";
    ReceiveAndStep(Snapshot({alive}));
    for (int frame = 0; frame < 40; ++frame) {
        engine.Step(kFrame);
        ASSERT_EQ(blood(), 0.0f) << "frame " << frame << " of the new life";
    }
}

// The end of the battle marks the results for the menu; the settings file is written after the
// snapshot procedure has let go of its lock, so the network thread never waits for the disk.
TEST_F(SnapshotProcedure, TheResultsFlagIsWrittenToDiskWithTheLockFree) {
    using namespace std::chrono_literals;
    test::TempDir dataDir;
    ASSERT_TRUE(PlayerPrefs::Open(dataDir.path()));
    const std::string file = (dataDir.path() / "prefs.db").string();
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2}}));

    // Another writer holds the settings file: our write waits for it.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    Receive(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2}}, 1));
    std::thread frame([&] { engine.Step(kFrame); });
    for (auto until = std::chrono::steady_clock::now() + 5s;
         !Logging::Memory().Contains("Battle: over") && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(1ms);
    bool lockFree = false;
    for (auto until = std::chrono::steady_clock::now() + 1s;
         !lockFree && std::chrono::steady_clock::now() < until;) {
        if (network->thisLock.try_lock()) {
            lockFree = true;
            network->thisLock.unlock();
        } else {
            std::this_thread::sleep_for(1ms);
        }
    }
    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    frame.join();
    EXPECT_TRUE(lockFree) << "the lock was held while the settings were written";

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
    sqlite3_stmt* select = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = 'flBattleResultsShow'",
                                 -1, &select, nullptr),
              SQLITE_OK);
    ASSERT_EQ(sqlite3_step(select), SQLITE_ROW) << "written at the end, not at the next scene load";
    EXPECT_EQ(sqlite3_column_int(select, 0), 1);
    sqlite3_finalize(select);
    sqlite3_close(db);
    PlayerPrefs::Close();
}

// Indexes from the network: a position outside the level skips its block, a count above five
// reads five blocks, and a slot the roster does not know is looked up without joining it.
TEST_F(SnapshotProcedure, IndexesFromTheNetworkAreCheckedBeforeUse) {
    const int pastTheLevel = static_cast<int>(Level().soldiers.size());
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 200},
                             {.numberInRoom = 1, .positionInLevel = pastTheLevel},
                             {.numberInRoom = 2, .positionInLevel = 255}}));
    EXPECT_EQ(Game().inGameStatus, 0);
    for (int p = 0; p < static_cast<int>(Level().soldiers.size()); ++p)
        EXPECT_FALSE(Visible(p)) << p;

    // Seven blocks announced (and there), the sixth and seventh naming soldiers 0 and 1.
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2},
                             {.numberInRoom = 1, .positionInLevel = 3},
                             {.numberInRoom = 2, .positionInLevel = 4},
                             {.numberInRoom = 3, .positionInLevel = 4, .playerState = 0},
                             {.numberInRoom = 4, .positionInLevel = 2, .playerState = 0},
                             {.numberInRoom = 3, .positionInLevel = 0},
                             {.numberInRoom = 1, .positionInLevel = 1}}));
    EXPECT_TRUE(Visible(3));
    EXPECT_TRUE(Visible(4));
    EXPECT_FALSE(Visible(0));
    EXPECT_FALSE(Visible(1));

    // Slot 4 shown: dressed with the defaults, and the roster keeps its four slots.
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2},
                             {.numberInRoom = 4, .positionInLevel = 1}}));
    EXPECT_TRUE(Visible(1));
    EXPECT_EQ(Soldier(1).numberInRoom, 4);
    EXPECT_TRUE(Wears(1, 0));
    const Client& c = *NetworkControl::client;
    for (const auto* roster : {&c.camo, &c.guns, &c.levelFlare, &c.levelFireAudio})
        EXPECT_EQ(roster->count(4), 0u);

    // A block announced but cut off by the frame's length is not read from the stale bytes.
    WakeFrameBuffer cut = Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2},
                                    {.numberInRoom = 2, .positionInLevel = 3}});
    cut[1] = 3 + 14;
    ReceiveAndStep(cut);
    EXPECT_FALSE(Visible(3));
}

TEST_F(SnapshotProcedure, RelayedShotsReachTheEffects) {
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2},
                             {.numberInRoom = 1, .positionInLevel = 0}}));
    WakeFrameBuffer relay{};
    const std::uint8_t bytes[] = {17, 19, 0, 0, 0, 5, 0, 2, 1, 0x01, 0x2C, 0x00, 0x64,
                                  0x13, 0x88, 0, 0, 0, 0, 0, 0};  // (3, 1, 50) from 0 at 2, hit
    std::copy(std::begin(bytes), std::end(bytes), relay.begin());
    network->OnReceiveGameDataHandler(relay);
    WakeFrameBuffer bot{};
    const std::uint8_t botBytes[] = {23, 7, 0, 0, 0, 6, 4, 2, 0};
    std::copy(std::begin(botBytes), std::end(botBytes), bot.begin());
    network->OnReceiveGameDataHandler(bot);
    engine.Step(kFrame);

    const auto& calls = Effects().recentCalls;
    ASSERT_EQ(calls.size(), 4u);
    using Kind = EffectsControl::ShotCall::Kind;
    EXPECT_EQ(calls[0].kind, Kind::Relayed);
    EXPECT_EQ(calls[0].firePosition, 0);
    EXPECT_EQ(calls[0].targetPosition, 2);
    EXPECT_EQ(calls[0].impactPoint, Vector3(3, 1, 50));
    EXPECT_EQ(calls[1].kind, Kind::Indicator);
    EXPECT_EQ(calls[2].kind, Kind::Bot);
    EXPECT_EQ(calls[2].firePosition, 4);
    EXPECT_EQ(calls[2].hit, 0);
    EXPECT_EQ(calls[3].kind, Kind::Indicator);
    EXPECT_TRUE(Effects().flIndicatorAfterDamage);  // both were aimed at our position
    EXPECT_FALSE(network->flReceiveNewStartAnimation);
    EXPECT_FALSE(network->flReceiveFireBot);
}

// The frame of the match-found switch: the client is on the game server, but the menu scene is
// still loaded. Nothing the game server sends then belongs to this battle (an earlier battle on
// the same server may still be sending its end): it is dropped, and the battle starts clean.
class BeforeTheBattleScene : public SnapshotProcedure {
protected:
    BeforeTheBattleScene() { enterBattle = false; }
};

TEST_F(BeforeTheBattleScene, WhatComesBeforeItIsDroppedAndTheBattleStartsClean) {
    engine.Step(kFrame);
    ASSERT_EQ(NetworkControl::client->status.load(), 3);
    ASSERT_EQ(engine.activeSceneName(), "Menu");
    Receive(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1}}, 1));
    WakeFrameBuffer bot{};
    const std::uint8_t botBytes[] = {23, 7, 0, 0, 0, 6, 4, 1, 1};
    std::copy(std::begin(botBytes), std::end(botBytes), bot.begin());
    Receive(bot);
    EXPECT_FALSE(network->flReceiveNewDataSnapshot);
    EXPECT_FALSE(network->flReceiveFireBot);

    engine.Step(kFrame);
    ASSERT_EQ(engine.activeSceneName(), "Level_00");
    engine.Step(kFrame);
    EXPECT_FALSE(NetworkControl::endGame);
    EXPECT_FALSE(TableShown());
    EXPECT_EQ(Effects().botShots, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 0);

    // Its own records are taken from now on.
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1}}, 0, 20));
    EXPECT_EQ(Game().inGameStatus, 1);
    EXPECT_EQ(Display().textTime->text, "2:10");
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 1}}, 1, 150));
    EXPECT_TRUE(NetworkControl::endGame);
}

// A battle left with the menu button goes on sending from the same game server: its end, sent
// while the player is leaving, in the menu or entering the next battle, never reaches the next
// battle, which runs with its own clock to its own end.
TEST_F(SnapshotProcedure, AnEndedBattleSendingOnNeverReachesTheNextBattle) {
    const WakeFrameBuffer oldEnd =
        Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2}}, 1, 150);
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 2}}, 0, 5));
    ASSERT_EQ(Game().inGameStatus, 1);

    Display().GoToMainMenu();
    Receive(oldEnd);  // leaving: still on the game server
    for (int i = 0; i < 4; ++i) engine.Step(kFrame);
    ASSERT_EQ(engine.activeSceneName(), "Menu");
    ASSERT_EQ(NetworkControl::client->status.load(), 0) << "back on the master";
    EXPECT_FALSE(network->flReceiveNewDataSnapshot);

    MatchFound();
    engine.Step(kFrame);
    Receive(oldEnd);  // on the game server again, the battle scene not there yet
    engine.Step(kFrame);
    ASSERT_EQ(engine.activeSceneName(), "Level_00");
    engine.Step(kFrame);
    EXPECT_FALSE(NetworkControl::endGame);
    EXPECT_FALSE(TableShown());

    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 3}}, 0, 1));
    EXPECT_EQ(Game().positionInLevel, 3);
    EXPECT_EQ(Display().textTime->text, "2:29");
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 3}}, 0, 140));
    EXPECT_EQ(Display().textTime->text, "0:10");
    EXPECT_FALSE(NetworkControl::endGame);
    ReceiveAndStep(Snapshot({{.numberInRoom = kOwnSlot, .positionInLevel = 3}}, 1, 150));
    EXPECT_TRUE(NetworkControl::endGame);
    EXPECT_TRUE(Score().GOZeroTime->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("flBattleResultsShow"), 1);
    int placed = 0;
    for (const Logging::LogLine& line : Logging::Memory().Lines())
        placed += line.text.find("Battle: placed at firing position") != std::string::npos;
    EXPECT_EQ(placed, 2) << "once in each battle";
}

}  // namespace
}  // namespace longshot::test
