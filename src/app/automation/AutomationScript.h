#pragma once
// The automation script: one command a line, '#' starting a comment, parsed into commands before
// anything runs (or, read from standard input, line by line as the lines arrive).
//
//   wait SECONDS                       wait-until-active NAME [TIMEOUT]
//   wait-until-text NAME TEXT [TIMEOUT]
//   wait-until-scene NAME [TIMEOUT]    the scene of that name has been loaded and built
//   wait-until-value NAME NUMBER TOLERANCE [TIMEOUT]
//   click NAME                         drag NAME DX DY [STEPS]
//   drag-aim DX DY [STEPS]             a finger dragged over the battle's aiming area
//   touch began|moved|stationary|ended X Y [FINGER]
//   expect-active NAME                 expect-inactive NAME
//   expect-seen NAME [TEXT]            expect-text NAME TEXT
//   expect-value NAME NUMBER [TOLERANCE]
//   expect-angle X Y Z [TOLERANCE]     the main camera's Euler angles, degrees; * for any
//   expect-pref KEY VALUE              set-pref KEY VALUE
//   screenshot FILE                    (the last presented frame as a PNG; needs a window)
//   locate NAME                        prints "NAME X Y WIDTH HEIGHT", where the widget lies
//   dump                               quit
//   (dump: every widget, then "# network: ..." with the figures of the F3 overlay when the app
//   has a network)
//
// NAME is an object name or a path "A/B/C"; a name with spaces is written in double quotes.
// TEXT is double-quoted, with \n for a line break, \" for a quote and \\ for a backslash.
// drag moves a pointer from the centre of the named widget by DX, DY pixels (y up) in STEPS
// frames, then lifts it. drag-aim does the same from the centre of the aiming area, the left
// 40 % of the screen that turns the battle view; it fails when a button or another widget that
// takes the pointer lies there. The battle ends a gesture whose finger jumps 250 pixels or more
// in one frame, so keep DX / STEPS and DY / STEPS below that.
// expect-angle compares each angle the short way round the circle (359.9 is 0.1 from 0); its
// tolerance defaults to 0.01 degrees, and the battle's scope sway needs a looser one.
// locate answers in whole window pixels, x and y the widget's top-left corner from the window's
// top-left, for a real pointer to aim at (xdotool's mousemove --window); headless, in the
// engine's screen pixels as touch takes them (x and y the bottom-left corner, y up). It fails
// as click does for a widget that is missing or hidden.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace longshot::automation {

enum class CommandKind {
    Wait,
    WaitUntilActive,
    WaitUntilText,
    WaitUntilScene,
    WaitUntilValue,
    Click,
    Drag,
    DragAim,
    Touch,
    ExpectActive,
    ExpectInactive,
    ExpectSeen,
    ExpectText,
    ExpectValue,
    ExpectAngle,
    ExpectPref,
    Screenshot,
    Locate,
    SetPref,
    Dump,
    Quit,
};

enum class ScriptTouchPhase { Began, Moved, Stationary, Ended };

inline constexpr double kDefaultTimeoutSeconds = 30.0;
inline constexpr double kDefaultTolerance = 0.001;
inline constexpr double kDefaultAngleTolerance = 0.01;  // degrees
inline constexpr int kDefaultDragSteps = 10;

struct ScriptCommand {
    CommandKind kind = CommandKind::Dump;
    int line = 0;        // 1-based line number in the script
    std::string source;  // the line as written, quoted back in failure messages

    std::string name;  // object name or path; the key of expect-pref and set-pref; the file of
                       // screenshot
    std::optional<std::string> text;  // the TEXT argument, escapes resolved
    double seconds = 0;               // wait: how long; wait-until-*: the timeout
    double number = 0;                // expect-value, wait-until-value: the value; expect-pref, set-pref: the integer
    double tolerance = kDefaultTolerance;
    double dx = 0, dy = 0;  // drag: pixels in all, spread over the steps
    int steps = kDefaultDragSteps;
    ScriptTouchPhase phase = ScriptTouchPhase::Began;
    double x = 0, y = 0;  // touch: pixels from the bottom-left
    int finger = 0;
    // expect-angle: pitch, yaw and roll in degrees; none for an axis written *.
    std::array<std::optional<double>, 3> angles;
};

struct ScriptError {
    int line = 0;
    std::string message;  // "line 3: ..." ready to print
};

// A blank or comment-only line parses to std::monostate.
using ParsedLine = std::variant<std::monostate, ScriptCommand, ScriptError>;
ParsedLine ParseScriptLine(std::string_view line, int lineNumber);

// Every command with its arguments, one a line, for the help of an interactive session.
std::string CommandList();

// The whole script, or the first malformed line.
std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view text);

}  // namespace longshot::automation
