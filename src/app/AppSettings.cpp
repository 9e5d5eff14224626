#include "app/AppSettings.h"

#include <climits>

namespace longshot {

namespace {

constexpr long long kMaxBattleSeconds = 3600;
constexpr long long kMaxFrameCap = 1000;

}  // namespace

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
    };
}

}  // namespace longshot
