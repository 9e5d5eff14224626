/*
 * Binds the app's own flags to the fields of one AppFlags on the parser the caller passes in.
 * Nothing is read here: the parser writes the fields when RunApp parses, so the struct must
 * outlive that parse, and a flag not given leaves its field at its default. Limits on single
 * values stand here, while RunApp itself refuses --bot together with --script.
 */
#include "app/AppFlags.h"

#include "battle/BattleSettings.h"
#include "platform/config/FlagParsing.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <climits>

namespace longshot {
void AddAppFlags(CLI::App& app, AppFlags& flags) {
    app.add_flag("--headless", flags.headless,
                 "Run the frame loop without a window, in real time at 60 frames a second");
    app.add_option("--window", flags.window,
                   "auto: a window when a display is there (the default); on: a window or an "
                   "error; off: headless, as --headless")
        ->type_name("auto|on|off")
        ->check(CLI::IsMember({"auto", "on", "off"}));
    app.add_option(
           "--script", flags.script,
           "Drive the game from an automation script, one command a line ('-': standard input)")
        ->type_name("FILE");
    app.add_flag("--dump-on-exit", flags.dumpOnExit,
                 "Print the tree of active widgets when the app ends");
    // The range starts at 1 because the field's 0 means no limit, which is had by leaving the flag
    // out.
    app.add_option("--frames", flags.frames, "Quit after this many frames")
        ->type_name("N")
        ->check(WholeNumberRange(1, INT_MAX));
    app.add_flag("--bot", flags.bot,
                 "A bot player plays the game by itself, as a person would, headless or in the "
                 "window (the bot-* settings say how; not with --script)");
    app.add_flag("--version", flags.version, "Print the version and exit");
    // The default shown in the help is the field's value at this moment, so a different default
    // must be set before this call.
    app.add_option("--mouse-sensitivity", flags.mouseSensitivity,
                   "Factor on how far a drag of the mouse turns the view in a battle (either "
                   "button; touches keep the gun's own sensitivity)")
        ->capture_default_str()
        ->type_name("FACTOR")
        ->check(DecimalRange(BattleSettings::kMinMouseSensitivity, BattleSettings::kMaxMouseSensitivity));
    // Kept so that --check can name it as its condition; --replay alone remains valid.
    CLI::Option* replay =
        app.add_option("--replay", flags.replay,
                       "Play a battle recording back, without any server (in the window: Space "
                       "pauses, Right steps a frame, + and - change the speed, F3 shows the frame)")
            ->type_name("FILE");
    app.add_flag("--check", flags.check,
                 "With --replay: play it headless and compare, frame by frame, the requests the "
                 "game builds with the recorded ones; exit 1 at the first difference")
        ->needs(replay);
}

}  // namespace longshot
