#include "app/bot/MenuRound.h"

#include "platform/log/Log.h"

#include <string>
#include <utility>

namespace longshot::bot {
namespace {

constexpr int kLeagues = 3;
constexpr int kUpgradeLines = 5, kUpgradeLevels = 3;
constexpr const char* kRangeButtons[kRanges] = {"ButtonCloseRange", "ButtonMidRange",
                                                "ButtonLongRange"};
constexpr const char* kUpgradeButtons[kUpgradeLines] = {
    "UpgradeStock", "UpgradeTrigger", "UpgradeMagazine", "UpgradeScope", "UpgradeBarrel"};

// A tap's effect shows at the frame its release is folded; two more frames let a handler's own
// next-frame work show too before the round looks again.
constexpr int kSettleFrames = 2;
// How long a screen may take to open after its button was tapped before the round tries again.
constexpr double kScreenSeconds = 5;
// How long the master may take to answer a purchase; a refused one changes nothing on screen.
constexpr double kAnswerSeconds = 10;
// After a battle, how long the main menu may show without the results before the round goes on.
constexpr double kResultsSeconds = 5;
// Out of stamina: the wait before the next try (a point comes back every few minutes; the
// balances the menu asks for then show whether it has).
constexpr double kStaminaWaitSeconds = 30;

}  // namespace

MenuRound::MenuRound(Engine& engine, BotHands& hands, MenuRoundOptions options, bool afterBattle)
    : engine_(engine),
      screen_(engine),
      hands_(hands),
      options_(options),
      waitForResults_(afterBattle) {
    stageSince_ = Now();
}

std::optional<int> MenuRound::searching() const {
    return searching_;
}

double MenuRound::Now() const {
    return engine_.realtimeSinceStartup();
}

void MenuRound::Enter(Stage stage) {
    stage_ = stage;
    stageSince_ = Now();
}

bool MenuRound::Shown(std::string_view name) const {
    return screen_.Shown(name);
}

std::string MenuRound::TextShown(std::string_view name) const {
    return screen_.Text(name);
}

std::optional<int> MenuRound::Dollars() const {
    return ParseAmount(TextShown("USDBalance"));
}

GunView MenuRound::ReadGun() const {
    GunView view;
    if (Shown("GOButtonLock"))
        view.mode = GunMode::Locked;
    else if (!Shown("EquipButton"))
        view.mode = GunMode::ForSale;
    else if (Shown("UpgradeStock"))
        view.mode = GunMode::Ready;
    else
        view.mode = GunMode::Worn;
    view.price = ParseAmount(TextShown("PriceGun"));
    return view;
}

bool MenuRound::TapThen(std::string_view name, Stage next) {
    if (!hands_.Tap(name)) return false;
    settleFrames_ = kSettleFrames;
    Enter(next);
    return true;
}

void MenuRound::AwaitAnswer(std::function<bool()> changed, Stage next) {
    awaiting_ = std::move(changed);
    awaitingSince_ = Now();
    settleFrames_ = kSettleFrames;
    Enter(next);
}

bool MenuRound::HandleOverlays() {
    auto close = [this](std::string_view button) {
        // A window still fading in may not take the tap yet: try again next frame.
        if (hands_.Tap(button)) settleFrames_ = kSettleFrames;
        return true;
    };
    if (Shown("LevelUpScreen")) return close("ButtonHideLevelUpScreen");
    if (Shown("DailyReward")) return close("ButtonHideDailyReward");
    if (Shown("BattleResults")) {
        if (waitForResults_ && !credit_)
            credit_ = BattleCredit{ParseAmount(TextShown("xp")).value_or(0),
                                   ParseAmount(TextShown("money")).value_or(0)};
        return close("ButtonHideBattleResults");
    }
    if (Shown("Stamina")) {
        // Our choice: with bot-spend all the stamina is bought once a round; otherwise, or when
        // that did not bring any, the bot waits for the free point as a person without money
        // would.
        const bool pay = options_.spend == Spend::All && !staminaPaid_;
        if (!hands_.Tap(pay ? "ButtonBuyStamina" : "ButtonHideStamina")) return true;
        if (pay)
            Debug::Log("Bot: out of stamina, buying it");
        else
            Debug::Log("Bot: out of stamina, waiting {} s", kStaminaWaitSeconds);
        staminaPaid_ = staminaPaid_ || pay;
        fightAgainAt_ = Now() + (pay ? 1.0 : kStaminaWaitSeconds);
        settleFrames_ = kSettleFrames;
        Enter(Stage::FightOpen);
        return true;
    }
    return false;
}

void MenuRound::Step() {
    if (hands_.busy()) return;
    if (settleFrames_ > 0) {
        --settleFrames_;
        return;
    }
    if (HandleOverlays()) return;
    if (awaiting_) {
        if (!awaiting_() && Now() - awaitingSince_ < kAnswerSeconds) return;
        awaiting_ = nullptr;
    }
    const std::optional<int> dollars = Dollars();
    const bool inStore = stage_ >= Stage::StoreEquipped && stage_ <= Stage::UpgradeRead;
    // The balances bar is shown over the store; without it nothing there can be judged.
    if (inStore && !dollars) return LeaveStore();
    switch (stage_) {
        case Stage::WaitForMenu: {
            // The main menu first (its info button is the last thing start-up shows); once it has
            // been there, FIGHT in the top bar is enough, since the round may come back here from
            // any sub-screen.
            if (!dollars || !Shown(menuSince_ ? "ButtonFight" : "InfoButton")) return;
            if (!menuSince_) menuSince_ = Now();
            // The results come with the first balances after the menu opens, unless a daily
            // reward takes that refresh: then with the next one, which only a request of ours
            // brings. So the round goes on after a while and reads them when they show.
            if (waitForResults_ && !credit_ && Now() - *menuSince_ < kResultsSeconds) return;
            TapThen("ButtonFight", Stage::SurveyOpen);
            return;
        }
        case Stage::SurveyOpen:
            if (Shown("ModeSelect")) {
                presses_ = kLeagues - 1;
                Enter(Stage::SurveyToFirstLeague);
            } else if (InStage() > kScreenSeconds) {
                Enter(Stage::WaitForMenu);
            }
            return;
        case Stage::SurveyToFirstLeague:
            if (!Shown("ModeSelect")) return Enter(Stage::WaitForMenu);
            // The screen opens on the league last chosen; pressing left to the end is how a
            // person who cannot tell the arrows' looks apart makes sure of where they are.
            if (presses_ > 0) {
                if (hands_.Tap("LevelSelectLeft")) {
                    --presses_;
                    settleFrames_ = kSettleFrames;
                }
                return;
            }
            league_ = 0;
            Enter(Stage::SurveyRead);
            return;
        case Stage::SurveyRead: {
            // Results or a level-up that came meanwhile closed the screen: read it again.
            if (!Shown("ModeSelect")) return Enter(Stage::WaitForMenu);
            for (int range = 0; range < kRanges; ++range)
                unlocked_[static_cast<std::size_t>(league_ * kRanges + range)] =
                    !Shown("PanelUnlock" + std::to_string(range + 1));
            if (league_ < kLeagues - 1) {
                if (hands_.Tap("LevelSelectRight")) {
                    ++league_;
                    settleFrames_ = kSettleFrames;
                }
                return;
            }
            const GameTypeChoice choice = ChooseGameType(unlocked_, options_.gameType);
            if (choice.fixedWasLocked)
                Debug::LogWarning(
                    "Bot: game type {} is still locked at this player's level; playing {}",
                    options_.gameType, choice.gameType);
            gameType_ = choice.gameType;
            gameTypeChosen_ = true;
            if (options_.spend == Spend::None) return LeaveStore();
            TapThen("ButtonGunStore" + std::to_string(gameType_ % kRanges), Stage::StoreOpen);
            return;
        }
        case Stage::StoreOpen:
            if (Shown("GunStore") && dollars && ParseAmount(TextShown("PriceGun"))) {
                equippedName_ = TextShown("NameGun");
                Debug::Log("Bot: in the gun store of range {}", gameType_ % kRanges);
                Enter(Stage::StoreEquipped);
            } else if (InStage() > kScreenSeconds) {
                LeaveStore();
            }
            return;
        case Stage::StoreEquipped: {
            const GunView equipped = ReadGun();
            if (repairTried_ && !repairAnswered_) {
                repairAnswered_ = true;
                if (equipped.mode == GunMode::Worn)
                    Debug::LogWarning("Bot: {} is still worn: the repair was not made",
                                      equippedName_);
                else
                    Debug::Log("Bot: repaired {}", equippedName_);
            }
            EquippedGunMove move = ChooseEquippedGunMove(options_.spend, *dollars, equipped);
            if (move == EquippedGunMove::Repair && repairTried_)
                move = options_.spend == Spend::All ? EquippedGunMove::LookAtNextGun
                                                    : EquippedGunMove::Leave;
            switch (move) {
                case EquippedGunMove::Repair: {
                    if (!hands_.Tap("BuyButton")) return LeaveStore();
                    repairTried_ = true;
                    Debug::Log("Bot: repairing {} for {} $", equippedName_, *equipped.price);
                    AwaitAnswer([this] { return ReadGun().mode != GunMode::Worn; },
                                Stage::StoreEquipped);
                    return;
                }
                case EquippedGunMove::LookAtNextGun:
                    if (!TapThen("GunStoreRight", Stage::StoreNext)) LeaveStore();
                    return;
                case EquippedGunMove::Leave:
                    return LeaveStore();
            }
            return;
        }
        case Stage::StoreNext: {
            const std::string name = TextShown("NameGun");
            // The equipped gun is the last of its type: the arrow stays on it.
            if (name == equippedName_) {
                upgradeLine_ = 0;
                return Enter(Stage::UpgradeSelect);
            }
            const GunView next = ReadGun();
            NextGunMove move = ChooseNextGunMove(options_.spend, *dollars, next);
            if (move == NextGunMove::Buy && buyTried_) move = NextGunMove::Upgrade;
            switch (move) {
                case NextGunMove::Buy:
                    if (!hands_.Tap("BuyButton")) return LeaveStore();
                    buyTried_ = true;
                    Debug::Log("Bot: buying {} for {} $", name, *next.price);
                    AwaitAnswer([this] { return Shown("EquipButton"); }, Stage::StoreNext);
                    return;
                case NextGunMove::Equip: {
                    const std::string caption = TextShown("TextEquipButton");
                    if (!hands_.Tap("EquipButton")) return LeaveStore();
                    Debug::Log("Bot: equipping {}", name);
                    AwaitAnswer([this, caption] { return TextShown("TextEquipButton") != caption; },
                                Stage::FightOpen);
                    return;
                }
                case NextGunMove::Upgrade:
                    upgradeLine_ = 0;
                    if (!TapThen("GunStoreLeft", Stage::UpgradeSelect)) LeaveStore();
                    return;
            }
            return;
        }
        case Stage::UpgradeSelect: {
            if (TextShown("NameGun") != equippedName_ || ReadGun().mode != GunMode::Ready)
                return LeaveStore();
            for (; upgradeLine_ < kUpgradeLines; ++upgradeLine_) {
                int level = 0;
                for (int mark = 0; mark < kUpgradeLevels; ++mark)
                    if (Shown("LevelGunUpgradeIcon" +
                              std::to_string(upgradeLine_ * kUpgradeLevels + mark)))
                        ++level;
                if (level == kUpgradeLevels) continue;
                // A line the gun has none of cannot be pressed: Tap says so.
                if (TapThen(kUpgradeButtons[upgradeLine_], Stage::UpgradeRead)) return;
            }
            return LeaveStore();
        }
        case Stage::UpgradeRead: {
            const std::optional<int> price = ParseAmount(TextShown("PriceGun"));
            if (Shown("BuyButton") &&
                ShouldBuyUpgrade(options_.spend, *dollars, price, Shown("GOCrystalPrice"))) {
                const std::string before = TextShown("USDBalance");
                if (!hands_.Tap("BuyButton")) return LeaveStore();
                Debug::Log("Bot: buying the next level of {} on {} for {} $",
                           kUpgradeButtons[upgradeLine_], equippedName_, *price);
                AwaitAnswer([this, before] { return TextShown("USDBalance") != before; },
                            Stage::FightOpen);
                return;
            }
            ++upgradeLine_;
            return Enter(Stage::UpgradeSelect);
        }
        case Stage::FightOpen:
            if (!gameTypeChosen_) return Enter(Stage::WaitForMenu);
            if (Now() < fightAgainAt_) return;
            presses_ = kLeagues - 1;
            TapThen("ButtonFight", Stage::FightToLeague);
            return;
        case Stage::FightToLeague: {
            if (!Shown("ModeSelect")) {
                if (InStage() > kScreenSeconds) Enter(Stage::FightOpen);
                return;
            }
            if (presses_ > 0) {
                if (hands_.Tap("LevelSelectLeft")) {
                    --presses_;
                    league_ = 0;
                    settleFrames_ = kSettleFrames;
                }
                return;
            }
            if (league_ < gameType_ / kRanges) {
                if (hands_.Tap("LevelSelectRight")) {
                    ++league_;
                    settleFrames_ = kSettleFrames;
                }
                return;
            }
            Enter(Stage::FightPress);
            return;
        }
        case Stage::FightPress:
            if (!Shown("ModeSelect")) return Enter(Stage::FightOpen);
            // The lock is over the range after all (the league screen was misread): survey again
            // rather than press a button that does nothing.
            if (Shown("PanelUnlock" + std::to_string(gameType_ % kRanges + 1))) {
                gameTypeChosen_ = false;
                return Enter(Stage::WaitForMenu);
            }
            if (waitForResults_ && !credit_) {
                Debug::LogWarning("Bot: the last battle's results were never shown");
                credit_ = BattleCredit{};
            }
            TapThen(kRangeButtons[gameType_ % kRanges], Stage::Searching);
            return;
        case Stage::Searching:
            if (Shown("LoadingScreen")) {
                searching_ = gameType_;
            } else if (InStage() > kScreenSeconds) {
                Enter(Stage::FightOpen);
            }
            return;
    }
}

}  // namespace longshot::bot
