#pragma once
// How this run's player aims with the mouse: an engine service that the app fills from its
// command line (--mouse-sensitivity), so the battle reads no flags of its own.
namespace longshot {

struct AimSettings {
    static constexpr double kMinMouseSensitivity = 0.1;
    static constexpr double kMaxMouseSensitivity = 10.0;

    // A factor on the turn of every drag of the mouse (either button); touches keep the
    // weapon's own sensitivity.
    float mouseSensitivity = 1.0f;
};

}  // namespace longshot
