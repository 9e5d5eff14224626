#pragma once
// `longshot --replay FILE [--check]`: a battle recording played back instead of the game, on a
// scratch data directory, headless or in the window; at the end the final table and the shots.
#include "app/AppFlags.h"
#include "platform/config/Config.h"

namespace longshot {

// The exit status: 0 played (and, with --check, no difference), 1 a difference, 2 a recording
// that cannot be read or replayed.
int RunReplay(const AppFlags& flags, Config config, int frameCapBattle);

}  // namespace longshot
