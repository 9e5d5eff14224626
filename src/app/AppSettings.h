#pragma once
// The app's settings that may also stand in the file, under the same names as their flags; the
// app hands their rows to the command line (CommandLine::AddSettings) and fills the game's
// services and its own parts from them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/Settings.h"

namespace longshot {

struct AppSettings {
    int localBattleSeconds = 150;  // the length of a battle on the in-process servers
    int battleSeed = 0;            // BattleSettings::seed of the run
    int frameCapBattle = 60;       // frames a second at most in the battle
    int recordBattles = 1;         // 1: every battle is recorded into "recordings" in the data dir
    // The bot player's (longshot --bot).
    std::string botSpend = "all";  // one of kBotSpendChoices
    int botGameType = kBotGameTypeHighest;
    int botBattles = 0;       // battles to play before it quits; 0: until stopped
    double botSkill = 0.7;    // 0..1: how exactly it aims and corrects

    static constexpr int kBotGameTypeHighest = -1;  // the highest league and range unlocked
};

// What the bot may spend money on: nothing, repairs of its worn guns, or also guns and upgrades.
inline constexpr std::string_view kBotSpendChoices[] = {"none", "repairs", "all"};

// The rows of `settings`; they point into it, so it must outlive the parse.
std::vector<Setting> AppSettingRows(AppSettings& settings);

}  // namespace longshot
