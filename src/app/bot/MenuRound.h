#pragma once
// One round of the bot in the menu, from the menu scene's start to a match search: it closes the
// daily reward, the level-up screens and the battle results (reading what the battle credited),
// finds the highest league and range unlocked on the league screen, spends in the gun store of
// that range (a repair, the next gun bought and equipped, or the next level of an upgrade line)
// and starts the search. It reads only widget texts and active states and acts only through
// taps; a request the server refuses shows as nothing changing, and the round moves on after a
// while, as a person would.
// Main thread only; Step once a frame while the menu scene is loaded.
#include "app/bot/BotHands.h"
#include "app/bot/MenuChoices.h"
#include "app/bot/battle/HudReadings.h"
#include "platform/engine/Engine.h"

#include <functional>
#include <optional>
#include <string>

namespace longshot::bot {

struct MenuRoundOptions {
    Spend spend = Spend::All;
    int gameType = -1;  // below 0: the highest unlocked
};

// What the battle results showed.
struct BattleCredit {
    int xp = 0;
    int dollars = 0;
};

class MenuRound {
public:
    // afterBattle: the round follows a battle, so it waits for the results to read them. What it
    // buys and why it waits goes to the log.
    MenuRound(Engine& engine, BotHands& hands, MenuRoundOptions options, bool afterBattle);
    void Step();

    // After a battle: what its results showed, once they have been read (zeros, with a note,
    // when none were shown before the next search).
    const std::optional<BattleCredit>& credit() const { return credit_; }
    // The game type the search was started for, once started.
    std::optional<int> searching() const;

private:
    enum class Stage {
        WaitForMenu,
        SurveyOpen,
        SurveyToFirstLeague,
        SurveyRead,
        StoreOpen,
        StoreEquipped,
        StoreNext,
        UpgradeSelect,
        UpgradeRead,
        FightOpen,
        FightToLeague,
        FightPress,
        Searching,
    };

    // Windows that cover the menu, whatever the round is at; true when one was handled.
    bool HandleOverlays();
    bool Shown(std::string_view name) const;
    std::string TextShown(std::string_view name) const;
    std::optional<int> Dollars() const;
    GunView ReadGun() const;
    // Taps NAME and moves to `next`; a tap that cannot be made leaves the stage as it is, to be
    // tried again on a later frame.
    bool TapThen(std::string_view name, Stage next);
    void Enter(Stage stage);
    double Now() const;
    double InStage() const { return Now() - stageSince_; }
    // Once the store has done what it will: on to the search.
    void LeaveStore() { Enter(Stage::FightOpen); }
    // Waits for the server's answer to a purchase: until `changed` or the time is up, then `next`.
    void AwaitAnswer(std::function<bool()> changed, Stage next);

    Engine& engine_;
    HudReadings screen_;  // the menu is read as the battle's screen is
    BotHands& hands_;
    MenuRoundOptions options_;
    bool waitForResults_;
    std::optional<double> menuSince_;  // when the main menu was first seen
    std::optional<BattleCredit> credit_;
    Stage stage_ = Stage::WaitForMenu;
    double stageSince_ = 0;
    int settleFrames_ = 0;            // frames to let a tap's effect show before looking again
    std::function<bool()> awaiting_;  // a purchase's answer being waited for
    double awaitingSince_ = 0;

    Unlocked unlocked_{};
    int presses_ = 0;  // presses of the left arrow still to make, down to the bronze league
    int league_ = 0;   // the league on the screen once those are made
    int gameType_ = 0;
    bool gameTypeChosen_ = false;
    std::string equippedName_;
    int upgradeLine_ = 0;
    bool repairTried_ = false, repairAnswered_ = false, buyTried_ = false, staminaPaid_ = false;
    double fightAgainAt_ = 0;  // after the stamina window was closed: when to try again
    std::optional<int> searching_;
};

}  // namespace longshot::bot
