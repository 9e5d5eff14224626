#pragma once
// The automation script: one command a line, '#' starting a comment, parsed into commands before
// anything runs (or, read from standard input, line by line as the lines arrive).
//
//   wait SECONDS                       wait-until-active NAME [TIMEOUT]
//   wait-until-text NAME TEXT [TIMEOUT]
//   click NAME                         drag NAME DX DY [STEPS]
//   touch began|moved|stationary|ended X Y [FINGER]
//   expect-active NAME                 expect-inactive NAME
//   expect-seen NAME [TEXT]            expect-text NAME TEXT
//   expect-value NAME NUMBER [TOLERANCE]
//   expect-pref KEY VALUE              set-pref KEY VALUE
//   dump                               quit
//
// NAME is an object name or a path "A/B/C"; a name with spaces is written in double quotes.
// TEXT is double-quoted, with \n for a line break, \" for a quote and \\ for a backslash.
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
    Click,
    Drag,
    Touch,
    ExpectActive,
    ExpectInactive,
    ExpectSeen,
    ExpectText,
    ExpectValue,
    ExpectPref,
    SetPref,
    Dump,
    Quit,
};

enum class ScriptTouchPhase { Began, Moved, Stationary, Ended };

inline constexpr double kDefaultTimeoutSeconds = 30.0;
inline constexpr double kDefaultTolerance = 0.001;
inline constexpr int kDefaultDragSteps = 10;

struct ScriptCommand {
    CommandKind kind = CommandKind::Dump;
    int line = 0;        // 1-based line number in the script
    std::string source;  // the line as written, quoted back in failure messages

    std::string name;                 // object name or path; the key of expect-pref, set-pref
    std::optional<std::string> text;  // the TEXT argument, escapes resolved
    double seconds = 0;               // wait: how long; wait-until-*: the timeout
    double number = 0;                // expect-value: the value; expect-pref, set-pref: the integer
    double tolerance = kDefaultTolerance;
    double dx = 0, dy = 0;  // drag: pixels in all, spread over the steps
    int steps = kDefaultDragSteps;
    ScriptTouchPhase phase = ScriptTouchPhase::Began;
    double x = 0, y = 0;  // touch: pixels from the bottom-left
    int finger = 0;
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
