// The battle commands of the automation driver against the real scene "Level_00": a snapshot
// places the player, then a script waits for the scene, checks the view, aims with a drag over
// the aiming area, switches to the scope and turns the gravity dial by a swipe over its widget.
// The script is fed a few lines at a time, since what it expects depends on where the snapshot
// put the player and on the equipped gun's figures.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <deque>
#include <sstream>

#include "app/automation/AutomationDriver.h"
#include "battle/GUIControl.h"
#include "battle/GameControl.h"
#include "battle/TouchControl.h"
#include "battle/WeaponSettings.h"
#include "bundle/BundleInfo.h"
#include "menu/content/ContentFiles.h"
#include "network/NetworkControl.h"
#include "platform/bundles/AssetBundle.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "scenes/GameScenes.h"
#include "support/MenuNetwork.h"
#include "support/TempDir.h"
#include "support/WireFixtures.h"

namespace longshot::automation::test {
namespace {

// Lines handed over by the test as it goes; the script ends when the test says so.
class FedScript : public ScriptSource {
public:
    void Feed(std::string_view line) {
        ParsedLine parsed = ParseScriptLine(line, ++lines_);
        if (auto* command = std::get_if<ScriptCommand>(&parsed)) queue_.push_back(*command);
        if (auto* error = std::get_if<ScriptError>(&parsed)) ADD_FAILURE() << error->message;
    }
    void Close() { closed_ = true; }
    bool drained() const { return queue_.empty(); }
    NextCommand Take() override {
        if (queue_.empty()) return closed_ ? NextCommand{ScriptEnd{}} : NextCommand{NoCommandYet{}};
        ScriptCommand next = queue_.front();
        queue_.pop_front();
        return next;
    }

private:
    std::deque<ScriptCommand> queue_;
    int lines_ = 0;
    bool closed_ = false;
};

class BattleScriptTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    BattleScriptTest() {
        Logging::SetConsole(false);
        PlayerPrefs::Open(dataDir.path());
        engine.SetRealtimeClock([this] { return engine.time(); });
        engine.Service<Config>().masterHost = "no-such-host.invalid";
        engine.SetResolution(1280, 720, false);
        RegisterGameScenes(engine);
    }
    ~BattleScriptTest() override {
        AssetBundle::UnloadAllAssetBundles(true);
        NetworkControl::client.reset();
        NetworkControl::_instance = nullptr;
        PlayerPrefs::Close();
        Logging::SetConsole(true);
    }

    // "Network" as a match found leaves it, with a snapshot that puts us at position 1 waiting.
    void ComeFromTheMenu() {
        ASSERT_TRUE(AssetBundle::LoadFromFile(std::string(kBundleName), kBuiltBundlePath).bundle);
        network = longshot::test::NetworkFromTheMenu(0);  // the first close-range gun
        Client& client = *NetworkControl::client;
        client.userName = {{0, "me"}};
        client.numberInRoom = 0;
        client.status = 3;
        const longshot::test::SnapshotBlock us{.positionInLevel = 1, .numberInRoomForRevenge = 0};
        longshot::test::WriteSnapshot(network->inputDataSnapshot, std::span(&us, 1));
        network->flReceiveNewDataSnapshot = true;
        SceneManager::LoadScene("Level_00");
    }

    void Run(int frames) {
        for (int i = 0; i < frames && !engine.isQuitting(); ++i) engine.Step(kFrame);
    }
    Vector3 View() { return Camera::main()->transform().eulerAngles(); }
    GameObject& MainCamera() { return *GameObject::Find("Main Camera"); }

    longshot::test::TempDir dataDir;
    Engine engine;
    NetworkControl* network = nullptr;
};

TEST_F(BattleScriptTest, AimsSwitchesToTheScopeAndTurnsADialOnTheRealLevel) {
    ComeFromTheMenu();
    auto owned = std::make_unique<FedScript>();
    FedScript& script = *owned;
    std::ostringstream out, err;
    AutomationDriver driver(engine, std::move(owned), out, err);

    script.Feed("wait-until-scene Level_00 5");
    Run(30);
    ASSERT_TRUE(script.drained()) << err.str();
    ASSERT_EQ(MainCamera().GetComponent<GameControl>()->inGameStatus, 1);

    // The scope sways by a fraction of a degree: angles are checked within one degree.
    const Vector3 placed = View();
    const WeaponSettings& weapon =
        *GameObject::Find("GameSettings")->GetComponent<WeaponSettings>();
    const float fov = Camera::main()->fieldOfView;
    const float turn = weapon.sensitivity * fov;  // 90 pixels at sensitivity x fov / 90 each
    ASSERT_GT(turn, 2.0f);
    script.Feed(fmt::format("expect-angle {} {} * 1", placed.x, placed.y));
    script.Feed("drag-aim 90 0 3");
    script.Feed("wait 1");  // the view follows the finger smoothly
    script.Feed(fmt::format("expect-angle * {} * 1", placed.y + turn));
    Run(90);
    ASSERT_TRUE(script.drained()) << err.str();
    EXPECT_EQ(err.str(), "");

    // Through the scope, a swipe of 5 x 25 pixels over the gravity dial clicks it five times
    // (the first event twice), each click lifting the view by one tick.
    script.Feed("click ButtonHelpHide");  // a new player's help screen lies over the dials
    script.Feed("click ButtonBinocularOff");
    script.Feed("wait-until-active DialGravityImage 2");
    Run(10);
    ASSERT_TRUE(script.drained()) << err.str();
    const Vector3 scoped = View();
    script.Feed("drag DialGravityImage 125 0 5");
    script.Feed("wait 0.5");
    Run(60);
    GUIControl& display = *MainCamera().GetComponent<GUIControl>();
    EXPECT_EQ(display.dialGravityInt, 5);
    script.Feed(fmt::format("expect-angle {} * * 1", scoped.x + 5 * weapon.dialAngleTick));
    script.Close();
    Run(60);
    EXPECT_EQ(driver.Finish(), kPassed) << err.str();
}

}  // namespace
}  // namespace longshot::automation::test
