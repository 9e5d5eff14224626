/*
 * Describes the app's settings as a table that ties each name and help text to a field of
 * AppSettings and its limits. RunApp hands the rows to the command line before parsing and reads
 * the fields afterwards.
 */
#include "app/AppSettings.h"

#include <climits>

namespace longshot {

namespace {

constexpr long long kMaxBattleSeconds = 3600;
constexpr long long kMaxFrameCap = 1000;
// Game types count 3 x league + range from 0, so league 2 with range 2 gives 3 x 2 + 2 = 8, the
// last one.
constexpr long long kMaxGameType = 8;  // master league, long range

}  // namespace

// Each row points at its field, whose type must hold the whole range: the int fields stop at
// INT_MAX, and the skill is a double because its values lie between 0 and 1. Changing a limit here
// also changes which values reach RunApp.
std::vector<Setting> AppSettingRows(AppSettings& settings) {
    return {
        {"local-battle-seconds",
         "Length of a battle, in seconds, on the in-process servers (a short one to try a battle)",
         &settings.localBattleSeconds, 1, kMaxBattleSeconds},
        {"battle-seed",
         "Test aid: seed of the battle's random draws (misfire, jam and damage rolls, the scope's "
         "sway), so a scripted battle repeats them; 0 seeds them from the clock",
         &settings.battleSeed, 0, INT_MAX},
        {"frame-cap-battle", "Frames a second at most in the battle", &settings.frameCapBattle, 1,
         kMaxFrameCap},
        {"record-battles",
         "1: every battle is recorded into \"recordings\" in the data directory (the 20 most "
         "recent kept) for longshot --replay; 0: none",
         &settings.recordBattles, 0, 1},
        {"bot-spend",
         "What the bot player (--bot) spends its money on: none, repairs (of a worn gun) or all "
         "(repairs, the next upgrade line or the next gun)",
         &settings.botSpend, 0, INT_MAX, kBotSpendChoices},
        {"bot-game-type",
         "The game type (3 x league + range, 0 to 8) the bot player fights in; -1: the highest "
         "league and range it has unlocked",
         &settings.botGameType, AppSettings::kBotGameTypeHighest, kMaxGameType},
        {"bot-battles", "Battles the bot player plays before it quits; 0: until it is stopped",
         &settings.botBattles, 0, INT_MAX},
        {"bot-skill",
         "How exactly the bot player aims and corrects, from 0 (loosely) to 1 (exactly)",
         &settings.botSkill, 0, 1},
    };
}

}  // namespace longshot
