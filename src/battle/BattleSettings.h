#pragma once
// How this run plays its battles: an engine service that the app fills from its settings and
// command line (battle-seed, --mouse-sensitivity), so the battle reads no settings of its own.
namespace longshot {

struct BattleSettings {
    static constexpr double kMinMouseSensitivity = 0.1;
    static constexpr double kMaxMouseSensitivity = 10.0;

    // A test aid: every random generator of a battle starts from this seed, so a scripted battle
    // draws the same misfires, jams, damage spreads and sway each run; 0: the clock.
    int seed = 0;
    // A factor on the turn of every drag of the mouse (either button); touches keep the
    // weapon's own sensitivity.
    float mouseSensitivity = 1.0f;
};

}  // namespace longshot
