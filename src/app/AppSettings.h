#pragma once
// The app's settings that may also stand in the file, under the same names as their flags; the
// app hands their rows to the command line (CommandLine::AddSettings) and fills the game's
// services and its own parts from them.
#include <vector>

#include "platform/config/Settings.h"

namespace longshot {

struct AppSettings {
    int localBattleSeconds = 150;  // the length of a battle on the in-process servers
    int battleSeed = 0;            // BattleSettings::seed of the run
    int frameCapBattle = 60;       // frames a second at most in the battle
    int recordBattles = 1;         // 1: every battle is recorded into "recordings" in the data dir
};

// The rows of `settings`; they point into it, so it must outlive the parse.
std::vector<Setting> AppSettingRows(AppSettings& settings);

}  // namespace longshot
