// Every way Escape goes in the game's scenes, and where each leaves the player: in the menu it
// closes the window or sub-screen on top and, with nothing to close, asks whether to quit; in a
// battle it closes the panel on top and otherwise does nothing. Each case ends on a screen with
// a way on that a press reaches. The battle's other keys press the buttons they stand for.
#include <functional>
#include <vector>

#include "battle/GUIControl.h"
#include "battle/ScoreControl.h"
#include "menu/content/LevelLayout.h"
#include "platform/input/Input.h"
#include "platform/input/KeyInput.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/SceneFixture.h"
#include "text/OwnTexts.h"

namespace longshot::test {
namespace {

class EscapeKey : public SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        EventSystem::Of(engine);
    }

    void Press(Key key) {
        KeyInput::Of(engine).Push(key);
        engine.Step(kFrame);
    }
    void Escape() { Press(Key::Escape); }
    static bool Shown(const char* name) { return GameObject::Find(name) != nullptr; }

    Vector2 CentreOf(const char* name) {
        return GameObject::Find(name)->GetComponent<RectTransform>()->screenRect().center();
    }
    void Click(const char* name) {
        const Vector2 centre = CentreOf(name);
        EventSystem::Of(engine).PointerDown(centre);
        engine.Step(kFrame);
        EventSystem::Of(engine).PointerUp(centre);
        engine.Step(kFrame);
    }
    // The player can go on from here: the button is shown and a press at its centre lands on it.
    void ExpectWayOut(const char* button) {
        GameObject* found = GameObject::Find(button);
        ASSERT_NE(found, nullptr) << button << " is not shown";
        EXPECT_EQ(EventSystem::Of(engine).PressTargetAt(CentreOf(button)), found)
            << button << " is covered";
    }
    void ExpectShown(const std::vector<const char*>& shown,
                     const std::vector<const char*>& hidden) {
        for (const char* name : shown) EXPECT_TRUE(Shown(name)) << name << " should be shown";
        for (const char* name : hidden) EXPECT_FALSE(Shown(name)) << name << " should be hidden";
    }

    // The main menu as the bundle leaves it: the start-up's screens gone.
    void MainMenu() {
        LoadMenu();
        Menu().HideAllWindow();
        Menu().ShowMainMenu();
        engine.Step(kFrame);
    }
    // As a sub-screen opener leaves the menu.
    void OpenSubScreen(const Ref<GameObject>& screen) {
        Menu().HideMenuPartWindow();
        Menu().MainBackgroundBlured->SetActive(true);
        screen->SetActive(true);
    }

    GUIControl& Gui() { return *GameObject::Find("Main Camera")->GetComponent<GUIControl>(); }
    ScoreControl& Table() { return *GameObject::Find("Main Camera")->GetComponent<ScoreControl>(); }
    // A battle scene started on its own, after its first frame: a new player reads the help
    // screen; one with ten hits with the gun type is offered armour.
    void LoadLevel(bool veteran = false) {
        if (veteran) PlayerPrefs::SetInt("hitsCount0", 10);
        engine.LoadScene(LevelSceneName(0));
        engine.Step(kFrame);
        ASSERT_EQ(engine.activeSceneName(), LevelSceneName(0));
    }
};

struct Case {
    const char* what;
    std::function<void()> open;              // what is up when Escape comes
    std::vector<const char*> shown, hidden;  // after Escape
    const char* wayOut;                      // a button the player can press then
};

TEST_F(EscapeKey, InTheMenuClosesWhatIsOnTopOrAsksToQuit) {
    GUIMenuControl* menu = nullptr;
    const auto open = [&](Ref<GameObject> GUIMenuControl::*screen) {
        return [&, screen] { OpenSubScreen(menu->*screen); };
    };
    const auto show = [&](Ref<GameObject> GUIMenuControl::*screen) {
        return [&, screen] { (menu->*screen)->SetActive(true); };
    };
    const auto signInError = [&] { menu->LoadingGooglePlayIdError->SetActive(true); };
    const Case cases[] = {
        {"the main menu with nothing open",
         [] {},
         {"QuitQuestion", "MainBackground"},
         {},
         "ButtonQuitNo"},
        {"the quit question",
         [&] { Escape(); },
         {"MainBackground"},
         {"QuitQuestion"},
         "ButtonFight"},
        {"the league screen",
         open(&GUIMenuControl::ModeSelect),
         {"MainBackground"},
         {"ModeSelect", "QuitQuestion"},
         "ButtonFight"},
        {"the gun store",
         open(&GUIMenuControl::GunStore),
         {"MainBackground"},
         {"GunStore", "QuitQuestion"},
         "ButtonFight"},
        {"the camouflage store",
         open(&GUIMenuControl::CamoStore),
         {"MainBackground"},
         {"CamoStore", "QuitQuestion"},
         "ButtonFight"},
        {"the skills",
         open(&GUIMenuControl::SkillsMenu),
         {"MainBackground"},
         {"SkillsMenu", "QuitQuestion"},
         "ButtonFight"},
        {"the exchange",
         open(&GUIMenuControl::Market),
         {"MainBackground"},
         {"Market", "QuitQuestion"},
         "ButtonFight"},
        {"the information window",
         [&] { menu->ShowInformation(); },
         {"MainBackground"},
         {"Information", "QuitQuestion"},
         "ButtonFight"},
        {"the battle results",
         show(&GUIMenuControl::BattleResults),
         {"MainBackground"},
         {"BattleResults", "QuitQuestion"},
         "ButtonFight"},
        {"the level-up over the battle results",
         [&] {
             menu->BattleResults->SetActive(true);
             menu->LevelUpScreen->SetActive(true);
         },
         {"BattleResults"},
         {"LevelUpScreen", "QuitQuestion"},
         "ButtonHideBattleResults"},
        {"the daily reward",
         show(&GUIMenuControl::DailyReward),
         {"MainBackground"},
         {"DailyReward", "QuitQuestion"},
         "ButtonFight"},
        {"the stamina offer",
         show(&GUIMenuControl::Stamina),
         {"MainBackground"},
         {"Stamina", "QuitQuestion"},
         "ButtonFight"},
        {"a status screen (the sign-in error)",
         signInError,
         {"QuitQuestion", "LoadingGooglePlayIdError"},
         {},
         "ButtonQuitNo"},
        {"the quit question over a status screen",
         [&] {
             signInError();
             Escape();
         },
         {"LoadingGooglePlayIdError"},
         {"QuitQuestion"},
         "ButtonIgnoreLoadingGooglePlayIdError"},
        {"the wait for a match",
         show(&GUIMenuControl::LoadingScreen),
         {"QuitQuestion", "LoadingScreen"},
         {},
         "ButtonQuitNo"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        MainMenu();
        menu = &Menu();
        c.open();
        engine.Step(kFrame);
        Escape();
        ExpectShown(c.shown, c.hidden);
        ExpectWayOut(c.wayOut);
        EXPECT_FALSE(engine.isQuitting());
    }
}

TEST_F(EscapeKey, TheQuitQuestionAsksInTheGamesLanguageAndYesQuits) {
    MainMenu();
    Escape();
    EXPECT_EQ(GameObject::Find("TextQuitQuestion")->GetComponent<Text>()->text, "Quit Longshot?");
    EXPECT_EQ(GameObject::Find("TextButtonQuitYes")->GetComponent<Text>()->text, "Yes");
    Click("ButtonQuitNo");
    EXPECT_FALSE(Shown("QuitQuestion"));
    EXPECT_FALSE(engine.isQuitting());

    Escape();
    Click("ButtonQuitYes");
    EXPECT_TRUE(engine.isQuitting());
}

TEST_F(EscapeKey, InABattleClosesThePanelOnTopAndNothingElse) {
    const auto scoreButton = [&] {
        GameObject::Find("ShowScoreTable")->GetComponent<Button>()->Press();
    };
    // As the dispatch leaves a death: the binoculars, three buttons hidden, the wait.
    const auto death = [&] {
        Gui().HelpHide();
        Gui().SetBinocularOn();
        Gui().HideButtonScoreTable();
        Gui().HideButtonDislocation();
        Gui().HideButtonBinocularOff();
        Table().ShowTableScore(false);
        Table().timeToRespawn = 100;  // no client here to give the wait
    };
    const Case cases[] = {
        {"the help screen", [] {}, {}, {"Help", "tableCanvas"}, "ShowScoreTable"},
        // The score button works over the help screen; the table then covers the help's OK.
        {"the score table over the help screen",
         scoreButton,
         {"Help"},
         {"tableCanvas"},
         "ButtonHelpHide"},
        {"the score table",
         [&] {
             Gui().HelpHide();
             scoreButton();
         },
         {},
         {"tableCanvas"},
         "ShowScoreTable"},
        {"nothing open",
         [&] { Gui().HelpHide(); },
         {"ButtonGoToMainMenu"},
         {"tableCanvas", "Help"},
         "ButtonGoToMainMenu"},
        {"the respawn wait of a death", death, {"tableCanvas", "WaitTime"}, {}, "SkipButton"},
        {"the final table",
         [&] {
             Gui().HelpHide();
             Gui().HideAllGUI();
             Table().ShowTableScore(true);
         },
         {"tableCanvas", "ZeroTime"},
         {},
         "GoToMenu"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        LoadLevel();
        c.open();
        engine.Step(kFrame);
        Escape();
        engine.Step(kFrame);
        EXPECT_EQ(engine.activeSceneName(), LevelSceneName(0)) << "Escape never leaves a battle";
        ExpectShown(c.shown, c.hidden);
        ExpectWayOut(c.wayOut);
    }

    // The respawn wait that Escape leaves up ends with its countdown.
    LoadLevel();
    death();
    Escape();
    Table().timeToRespawn = 0.001f;
    engine.Step(kFrame);
    EXPECT_FALSE(Shown("tableCanvas"));
}

TEST_F(EscapeKey, InABattleClosesTheArmourOfferAsItsTimeRunningOutWould) {
    LoadLevel(/*veteran=*/true);
    ASSERT_TRUE(Shown("ArmorMenu"));
    ASSERT_FALSE(Shown("Help"));
    Escape();
    EXPECT_FALSE(Shown("ArmorMenu"));
    EXPECT_TRUE(Gui().flArmorHide);
    ExpectWayOut("ShowScoreTable");
    Escape();  // nothing left to close
    EXPECT_FALSE(Shown("tableCanvas"));
    EXPECT_EQ(engine.activeSceneName(), LevelSceneName(0));
}

TEST_F(EscapeKey, TheBattlesKeysPressTheirButtonsOnlyWhenAButtonPressWould) {
    LoadLevel();
    Gui().HelpHide();
    Gui().ShowButtonScoreTableRelocationOpticSelect();
    engine.Step(kFrame);

    // The binoculars are up: no fire button, so Space does nothing.
    Gui().timeLastFire = 100;
    Press(Key::Space);
    EXPECT_GT(Gui().timeLastFire, 99);
    // B is whichever of the two view buttons is shown, once a press.
    Press(Key::B);
    EXPECT_TRUE(Shown("Optic"));
    EXPECT_EQ(Camera::main()->fieldOfView, 12);
    Press(Key::B);
    EXPECT_TRUE(Shown("Binocular"));
    EXPECT_EQ(Camera::main()->fieldOfView, 60);
    Press(Key::B);

    Press(Key::Space);
    EXPECT_LT(Gui().timeLastFire, 0.1f);
    // Not while the button cannot be pressed.
    Gui().timeLastFire = 100;
    GameObject::Find("ButtonFire")->GetComponent<Button>()->interactable = false;
    Press(Key::Space);
    EXPECT_GT(Gui().timeLastFire, 99);

    Press(Key::Tab);
    EXPECT_TRUE(Shown("tableCanvas"));
    Press(Key::Tab);
    EXPECT_FALSE(Shown("tableCanvas"));

    Gui().HideButtonDislocation();
    Press(Key::M);
    EXPECT_FALSE(Gui().flDislocation);
    Gui().ShowButtonScoreTableRelocationOpticSelect();
    Press(Key::M);
    EXPECT_TRUE(Gui().flDislocation);
}

TEST_F(EscapeKey, TheHelpScreenListsTheKeysAndTheRightButtonPressesNothing) {
    LoadLevel();
    EXPECT_EQ(GameObject::Find("TextKeyHints")->GetComponent<Text>()->text,
              GetOwnText(OwnText::KeyHints, SystemLanguage::English));

    // The right button dragged from the help's OK presses nothing: it only aims.
    const Vector2 ok = CentreOf("ButtonHelpHide");
    Input::Push({kRightButtonFinger, TouchPhase::Began, ok});
    engine.Step(kFrame);
    Input::Push({kRightButtonFinger, TouchPhase::Ended, ok});
    engine.Step(kFrame);
    EXPECT_TRUE(Shown("Help"));
}

}  // namespace
}  // namespace longshot::test
