#pragma once
// The flags only the app has; they join the configuration's flags on one parser, so --help lists
// them all.
#include <string>

namespace CLI {
class App;
}

namespace longshot {

struct AppFlags {
    bool headless = false;  // no window: the frame loop alone, in real time
    std::string window = "auto";  // auto: a window when a display is there; on; off (--headless)
    std::string script;     // automation script; "-" reads standard input
    bool dumpOnExit = false;
    int frames = 0;  // quit after this many frames; 0: run until the player quits
    bool version = false;
    float mouseSensitivity = 1.0f;  // BattleSettings::mouseSensitivity of the run
    std::string replay;  // a battle recording to play back instead of the game
    bool check = false;  // with replay: headless, comparing the requests with the recorded ones
    bool bot = false;  // the bot player plays the game (the bot-* settings say how)
};

void AddAppFlags(CLI::App& app, AppFlags& flags);

}  // namespace longshot
