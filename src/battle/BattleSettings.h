#pragma once
// How this run's battles draw their chances: an engine service that the app fills from its
// settings (battle-seed), so the battle reads no settings of its own.
namespace longshot {

struct BattleSettings {
    // A test aid: every random generator of a battle starts from this seed, so a scripted battle
    // draws the same misfires, jams, damage spreads and sway each run; 0: the clock.
    int seed = 0;
};

}  // namespace longshot
