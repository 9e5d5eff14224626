#pragma once
// Runs an automation script against the live game, one command at a time, at the end of each
// frame (the FrameEnd hook): it looks at the finished frame, records what is shown, and carries
// on with the script until a command has to wait for a later frame. The frame loop itself is the
// app's (real time, 60 frames a second) or a test's (Engine::Step).
//
// - Waits and conditions are timed with the engine's real-time clock.
// - Actions act in the next frame, as a player's would: a click is pressed at that frame's
//   BeforeUpdate point, touches and drag movements are fed to the touch input for its InputFold;
//   the command after an action looks at the frame in which it happened.
// - A failed step writes the line, what was expected and what the screen holds to err; a
//   malformed line from a stream writes its number. Either way the driver asks the application
//   to quit, except in an interactive session (ScriptSource::interactive), which goes on. When the
//   script ends (or says quit) the application quits too: a script is a whole run (our decision; a
//   player who wants to play on after it simply leaves out the last lines and keeps standard input
//   open).
// - Our decisions on the looser words: expect-inactive passes for an object that does not exist
//   at all (nothing of that name is shown); expect-seen NAME TEXT passes when any Text on or
//   below NAME drew TEXT, since a screen's message may sit in any of its children.
// Main thread only.
#include <functional>
#include "app/automation/AutomationScript.h"
#include "app/automation/ScriptSource.h"
#include "app/automation/SeenLog.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"
#include "platform/math/Vector2.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

namespace longshot {
class Button;
class EventSystem;
class TouchInput;
}  // namespace longshot

namespace longshot::automation {

inline constexpr int kPassed = 0;
inline constexpr int kStepFailed = 1;
inline constexpr int kMalformedScript = 2;

// The pointer drags press with: one of their own, so a drag never mixes with a script's touch on
// finger 0 (the mouse) or the few fingers a script names.
inline constexpr int kDragPointerId = 1000;

// Where drag-aim presses: the middle of the left 40 % of the screen, the share in which a finger
// turns the battle view (the battle reads those touches raw, not through a widget).
inline constexpr float kAimingAreaCentreX = 0.2f;  // of the screen width
inline constexpr float kAimingAreaCentreY = 0.5f;  // of the screen height

class AutomationDriver {
public:
    // out receives dumps, err failures. Attaches the engine's event system and touch input.
    // seenLimit bounds the record of what was shown (tests lower it to reach it quickly).
    AutomationDriver(Engine& engine, std::unique_ptr<ScriptSource> script, std::ostream& out,
                     std::ostream& err, std::size_t seenLimit = SeenLog::kMaxEntries);
    ~AutomationDriver();
    AutomationDriver(const AutomationDriver&) = delete;
    AutomationDriver& operator=(const AutomationDriver&) = delete;

    // The script has ended, passed or not; the application has been asked to quit.
    bool finished() const { return status_.has_value(); }
    // The exit status once the frame loop is over: kPassed, kStepFailed or kMalformedScript.
    // A script still running when the application quit of its own accord has failed.
    int Finish();

    // Sees each button the script presses, just before the press (a battle recording: a
    // scripted click presses the button itself rather than through the touches).
    std::function<void(const Button&)> pressing;

private:
    enum class Outcome { Done, Waiting, Failed };

    void OnFrameEnd();
    void OnBeforeUpdate();
    Outcome Run(const ScriptCommand& command);

    // The commands, each called again every frame while it returns Waiting.
    Outcome Wait(const ScriptCommand& command);
    Outcome WaitUntil(const ScriptCommand& command, bool met, const std::string& expected,
                      const std::string& found);
    Outcome Click(const ScriptCommand& command);
    Outcome Drag(const ScriptCommand& command);
    Outcome DragAim(const ScriptCommand& command);
    // The part of a drag after the press: the moves, one a frame, then the release.
    Outcome DragSteps(const ScriptCommand& command);
    Outcome Touch(const ScriptCommand& command);
    Outcome ExpectActive(const ScriptCommand& command, bool wanted);
    Outcome ExpectSeen(const ScriptCommand& command);
    Outcome ExpectText(const ScriptCommand& command);
    Outcome ExpectValue(const ScriptCommand& command);
    Outcome WaitUntilValue(const ScriptCommand& command);
    Outcome ExpectAngle(const ScriptCommand& command);
    Outcome ExpectPref(const ScriptCommand& command);
    Outcome Screenshot(const ScriptCommand& command);
    Outcome LocateWidget(const ScriptCommand& command);

    // Writes the failure of the current command and returns Failed.
    Outcome Fail(const ScriptCommand& command, const std::string& expected,
                 const std::string& found);
    void End(int status);
    double Now() const;

    Engine& engine_;
    std::unique_ptr<ScriptSource> script_;
    std::ostream& out_;
    std::ostream& err_;
    EventSystem& events_;
    TouchInput& touches_;
    Engine::HookId frameEndHook_ = 0;
    Engine::HookId beforeUpdateHook_ = 0;
    SeenLog seen_;
    std::optional<int> status_;  // set once the script has ended

    // The command being run and its progress.
    std::optional<ScriptCommand> current_;
    int stage_ = 0;         // how many frames the current command has been running
    double startedAt_ = 0;  // real-time seconds when it began
    Vector2 dragFrom_;      // pixels: where the drag pressed
    Ref<Button> toPress_;   // pressed at the next BeforeUpdate
    bool pressed_ = false;  // whether that press clicked
};

}  // namespace longshot::automation
