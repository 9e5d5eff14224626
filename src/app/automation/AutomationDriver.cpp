/*
 * Carries script commands from the script source through the running engine, a frame at a time.
 * OnFrameEnd takes a command into current_ and hands it to Run, which picks the handler by kind;
 * the handler answers Done, Waiting or Failed, and stage_ tells it how many times it has already
 * waited. Clicks cross to the next frame through toPress_ and pressed_, which OnBeforeUpdate
 * consumes and fills, while drags and touches go straight to the event system or touch input. Fail
 * only reports; OnFrameEnd decides whether the run stops. End fixes status_, and Finish settles it
 * when the application quit first.
 */
#include "app/automation/AutomationDriver.h"

#include "app/automation/DumpNotes.h"
#include "app/automation/ObjectLookup.h"
#include "app/automation/TapTarget.h"
#include "app/automation/WindowPixels.h"
#include "app/automation/WidgetValues.h"
#include "platform/input/TouchInput.h"
#include "platform/math/Mathf.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTree.h"

#include <fmt/format.h>

#include <cmath>
#include <ostream>

namespace longshot::automation {
namespace {

// The switch has no default: a phase without a case of its own, including one added to the enum
// later, is sent as Canceled.
TouchPhase ToTouchPhase(ScriptTouchPhase phase) {
    switch (phase) {
        case ScriptTouchPhase::Began:
            return TouchPhase::Began;
        case ScriptTouchPhase::Moved:
            return TouchPhase::Moved;
        case ScriptTouchPhase::Stationary:
            return TouchPhase::Stationary;
        case ScriptTouchPhase::Ended:
            return TouchPhase::Ended;
    }
    return TouchPhase::Canceled;
}

// Why an object cannot be used, in the words of a failure message; empty when it is shown.
std::string Absence(const Located& located, std::string_view name) {
    if (!located.object) return fmt::format("there is no {}", name);
    if (!located.active) return fmt::format("{} is hidden", name);
    return {};
}

// Prefixes each line and ends it with a newline, whether or not the text ended with one: "a\nb"
// and "a\nb\n" both give two lines, with no blank one after them. Empty text gets a placeholder so
// that a failure message never ends in nothing.
std::string Indented(std::string_view text, std::string_view indent) {
    if (text.empty()) return fmt::format("{}(no widget is shown)\n", indent);
    std::string result;
    while (!text.empty()) {
        std::size_t end = text.find('\n');
        result += indent;
        result += text.substr(0, end);
        result += '\n';
        // Without a newline left, end is npos: substr above has taken the whole rest, and end + 1
        // would wrap to 0 and start the text again, so the view is emptied instead.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    }
    return result;
}

// What the text on or below the object shows, for comparison and messages; nullopt for none.
std::optional<std::string> ShownText(const Located& located) {
    // The object is dereferenced below on the strength of this test alone, so Locate must report
    // active only together with an object.
    if (!located.active) return std::nullopt;
    const Text* text = TextOf(*located.object);
    if (!text) return std::nullopt;
    return std::string(text->shownText());
}

// Words the "found" half of a text failure. Absence is asked first, so "has no text" is said only
// of an object that is shown.
std::string TextFound(const Located& located, std::string_view name) {
    if (std::string absent = Absence(located, name); !absent.empty()) return absent;
    auto shown = ShownText(located);
    return shown ? fmt::format("{} shows {}", name, QuotedText(*shown))
                 : fmt::format("{} has no text", name);
}

}  // namespace

AutomationDriver::AutomationDriver(Engine& engine, std::unique_ptr<ScriptSource> script,
                                   std::ostream& out, std::ostream& err, std::size_t seenLimit)
    : engine_(engine),
      script_(std::move(script)),
      out_(out),
      err_(err),
      events_(EventSystem::Of(engine)),
      touches_(TouchInput::Of(engine)),
      seen_(seenLimit) {
    // Both hooks capture this, so the driver must stay at one address while they are attached, and
    // the engine must outlive it because the destructor calls back into it.
    frameEndHook_ = engine_.AddHook(FramePoint::FrameEnd, [this] { OnFrameEnd(); });
    beforeUpdateHook_ = engine_.AddHook(FramePoint::BeforeUpdate, [this] { OnBeforeUpdate(); });
}

AutomationDriver::~AutomationDriver() {
    engine_.RemoveHook(frameEndHook_);
    engine_.RemoveHook(beforeUpdateHook_);
}

int AutomationDriver::Finish() {
    // Every path through this function stores its result in status_, so calling it again returns
    // the same status and writes no second message.
    if (status_) return *status_;
    if (auto error = script_->Check()) {
        err_ << error->message << "\n";
        return *(status_ = kMalformedScript);
    }
    // A command still held in current_ had begun but not completed. Failing that, the next one is
    // taken from the script, so a step that never got to start also counts as undone. NoCommandYet
    // and ScriptEnd both leave unfinished empty, and the run passes.
    std::optional<ScriptCommand> unfinished = current_;
    if (!unfinished) {
        NextCommand next = script_->Take();
        if (auto* error = std::get_if<ScriptError>(&next)) {
            err_ << error->message << "\n";
            return *(status_ = kMalformedScript);
        }
        if (auto* command = std::get_if<ScriptCommand>(&next)) unfinished = *command;
    }
    if (!unfinished) return *(status_ = kPassed);
    err_ << fmt::format("line {}: {}\n  the application quit before this step was done\n",
                        unfinished->line, unfinished->source);
    return *(status_ = kStepFailed);
}

double AutomationDriver::Now() const {
    return engine_.realtimeSinceStartup();
}

// Quit is only a request to the engine, so status_ is set first: OnFrameEnd does nothing once it
// holds a value, even if further frames are run. Clearing current_ destroys the command a handler
// may be holding by reference, so nothing may read the command after this call.
void AutomationDriver::End(int status) {
    status_ = status;
    current_.reset();
    engine_.Quit();
}

void AutomationDriver::OnBeforeUpdate() {
    // When toPress_ tests empty at this point, pressed_ keeps the false that Click gave it, and
    // Click reports the failure at the end of the frame.
    if (!toPress_) return;
    // The observer is told before Press, so it sees the button as it was before the click has any
    // effect.
    if (pressing) pressing(*toPress_);
    pressed_ = toPress_->Press();
    // Cleared so that one click command presses once and not in every later frame.
    toPress_ = nullptr;
}

void AutomationDriver::OnFrameEnd() {
    if (status_) return;
    // Recording comes before the commands and in every frame, waiting or not, so expect-seen can
    // find something that appeared only during an earlier wait, as well as what this very frame
    // shows.
    seen_.Record(engine_);
    // A malformed line read from a stream rejects the script as soon as it arrives, even while
    // an earlier command is still waiting.
    if (auto error = script_->Check()) {
        err_ << error->message << "\n";
        return End(kMalformedScript);
    }
    // Commands that are done at once share a frame: three expectations in a row all look at the
    // same finished frame. The loop leaves only when a command waits, the script has nothing to
    // give yet, or the run ends.
    for (;;) {
        if (!current_) {
            NextCommand next = script_->Take();
            // The script may deliver its next command later, so it is asked again at the end of
            // the next frame. Time spent here does not count against that command, whose clock
            // starts when it is taken.
            if (std::holds_alternative<NoCommandYet>(next)) return;
            if (std::holds_alternative<ScriptEnd>(next)) return End(kPassed);
            if (auto* error = std::get_if<ScriptError>(&next)) {
                err_ << error->message << "\n";
                return End(kMalformedScript);
            }
            current_ = std::get<ScriptCommand>(std::move(next));
            // Handlers tell their first call from later ones by stage_ alone, so it must be zero
            // for each new command; a leftover count would make Click skip its press and judge the
            // previous one.
            stage_ = 0;
            startedAt_ = Now();
        }
        Outcome outcome = Run(*current_);
        // At a terminal the failure has been shown; the person types the next command.
        if (outcome == Outcome::Failed && !script_->interactive()) return End(kStepFailed);
        if (outcome == Outcome::Failed) {
            current_.reset();
            continue;
        }
        // The count goes up only after a Waiting answer, so a handler sees 0 on its first call, 1
        // at the end of the following frame, and so on. The command stays in current_ to be run
        // again.
        if (outcome == Outcome::Waiting) {
            ++stage_;
            return;
        }
        current_.reset();
        // A quit command ends the run from inside Run and still answers Done. Without this test
        // the loop would go on to take the commands after it.
        if (status_) return;
    }
}

// For the wait-until kinds the condition and both message texts are worked out anew on every call,
// so a timeout describes the screen as it is in the frame that gave up.
AutomationDriver::Outcome AutomationDriver::Run(const ScriptCommand& command) {
    switch (command.kind) {
        case CommandKind::Wait:
            return Wait(command);
        case CommandKind::WaitUntilActive: {
            Located located = Locate(engine_, command.name);
            return WaitUntil(command, located.active, fmt::format("{} to be shown", command.name),
                             Absence(located, command.name));
        }
        case CommandKind::WaitUntilText: {
            Located located = Locate(engine_, command.name);
            // A hidden widget, or one without text, gives nullopt and so never equals a text that
            // is set. The command must carry a text, because the message dereferences it even when
            // the condition is met.
            return WaitUntil(command, ShownText(located) == command.text,
                             fmt::format("{} to show {}", command.name, QuotedText(*command.text)),
                             TextFound(located, command.name));
        }
        case CommandKind::WaitUntilScene: {
            const std::string& scene = engine_.activeSceneName();
            return WaitUntil(command, scene == command.name,
                             fmt::format("the scene {} to be loaded", command.name),
                             scene.empty() ? std::string("no scene is loaded")
                                           : fmt::format("the scene is {}", scene));
        }
        case CommandKind::Click:
            return Click(command);
        case CommandKind::Drag:
            return Drag(command);
        case CommandKind::DragAim:
            return DragAim(command);
        case CommandKind::Touch:
            return Touch(command);
        case CommandKind::ExpectActive:
            return ExpectActive(command, true);
        case CommandKind::ExpectInactive:
            return ExpectActive(command, false);
        case CommandKind::ExpectSeen:
            return ExpectSeen(command);
        case CommandKind::ExpectText:
            return ExpectText(command);
        case CommandKind::ExpectValue:
            return ExpectValue(command);
        case CommandKind::WaitUntilValue:
            return WaitUntilValue(command);
        case CommandKind::ExpectAngle:
            return ExpectAngle(command);
        case CommandKind::ExpectPref:
            return ExpectPref(command);
        case CommandKind::Screenshot:
            return Screenshot(command);
        case CommandKind::Locate:
            return LocateWidget(command);
        case CommandKind::SetPref:
            // The cast drops any fraction, so 2.9 is stored as 2; ExpectPref converts its number
            // the same way, which keeps the two commands in agreement.
            PlayerPrefs::SetInt(command.name, static_cast<int>(command.number));
            return Outcome::Done;
        case CommandKind::Dump:
            out_ << fmt::format("# dump at line {}, frame {}\n", command.line, engine_.frameCount())
                 << DumpWidgets(engine_);
            // The network note is optional: the line is written only when something has installed
            // the callback.
            if (const auto& network = engine_.Service<DumpNotes>().network)
                out_ << "# network: " << network() << "\n";
            out_ << std::flush;
            return Outcome::Done;
        case CommandKind::Quit:
            // The command parameter refers to the contents of current_, which End clears, so this
            // case returns without touching it again.
            End(kPassed);
            return Outcome::Done;
    }
    return Outcome::Done;
}

AutomationDriver::Outcome AutomationDriver::Wait(const ScriptCommand& command) {
    return Now() - startedAt_ >= command.seconds ? Outcome::Done : Outcome::Waiting;
}

AutomationDriver::Outcome AutomationDriver::WaitUntil(const ScriptCommand& command, bool met,
                                                      const std::string& expected,
                                                      const std::string& found) {
    // The condition is looked at before the clock, so one that comes true in the very frame the
    // time runs out still passes. With 0 seconds this becomes a single look at the current frame.
    if (met) return Outcome::Done;
    if (Now() - startedAt_ < command.seconds) return Outcome::Waiting;
    return Fail(command, fmt::format("{} within {} s", expected, command.seconds), found);
}

AutomationDriver::Outcome AutomationDriver::Click(const ScriptCommand& command) {
    const std::string expected =
        fmt::format("{} to be an active, interactable button", command.name);
    // Second call, one frame later: OnBeforeUpdate has had its chance to press, and pressed_ holds
    // the result.
    if (stage_ > 0) {
        if (!pressed_)
            return Fail(
                command, expected,
                fmt::format("{} could no longer be pressed in the next frame", command.name));
        return Outcome::Done;
    }
    // A player's tap lands on whatever lies on top: a button under another widget or a modal
    // cannot be clicked.
    const TapTarget target = FindTapTarget(engine_, events_, command.name);
    if (!target.button) return Fail(command, expected, target.refusal);
    toPress_ = target.button;
    // Reset for each click, or a successful earlier press would hide that this one never took
    // place.
    pressed_ = false;
    return Outcome::Waiting;
}

AutomationDriver::Outcome AutomationDriver::Drag(const ScriptCommand& command) {
    // The widget is looked up and checked only at the press. Later calls go by dragFrom_, so the
    // drag carries on along its path even if the widget moves or disappears meanwhile.
    if (stage_ == 0) {
        const std::string expected =
            fmt::format("{} to be a shown widget that takes the drag", command.name);
        Located located = Locate(engine_, command.name);
        if (std::string absent = Absence(located, command.name); !absent.empty())
            return Fail(command, expected, absent);
        const auto* rect = located.object->GetComponent<RectTransform>();
        if (!rect) return Fail(command, expected, fmt::format("{} is not a widget", command.name));
        dragFrom_ = rect->screenRect().center();
        const GameObject* target = events_.PressTargetAt(dragFrom_);
        const Transform& named = located.object->transform();
        // The press may land on the named widget, on something inside it, or on an ancestor that
        // takes the pointer for it, as when a script names an item within a scrolling list.
        // Anything else would receive a drag meant for another widget.
        const bool related =
            target && (target == located.object || target->transform().IsChildOf(named) ||
                       named.IsChildOf(target->transform()));
        if (!related)
            return Fail(
                command, expected,
                target ? fmt::format("{} lies over it at ({}, {})", target->name, dragFrom_.x,
                                     dragFrom_.y)
                       : fmt::format("nothing at ({}, {}) takes a drag", dragFrom_.x, dragFrom_.y));
        events_.PointerDown(dragFrom_, kDragPointerId);
        return Outcome::Waiting;
    }
    return DragSteps(command);
}

AutomationDriver::Outcome AutomationDriver::DragAim(const ScriptCommand& command) {
    if (stage_ == 0) {
        // On a 1920 by 1080 screen this is the point (384, 540).
        dragFrom_ = Vector2(static_cast<float>(engine_.screenWidth()) * kAimingAreaCentreX,
                            static_cast<float>(engine_.screenHeight()) * kAimingAreaCentreY);
        // The view turns under any finger there, but a widget that takes the press would act
        // too: a scene that puts one over the aiming area is at fault, and the script says so.
        if (const GameObject* over = events_.PressTargetAt(dragFrom_))
            return Fail(
                command, "the aiming area to be free of widgets that take the pointer",
                fmt::format("{} lies over it at ({}, {})", over->name, dragFrom_.x, dragFrom_.y));
        events_.PointerDown(dragFrom_, kDragPointerId);
        return Outcome::Waiting;
    }
    return DragSteps(command);
}

// Called with stage_ at 1 or more, since stage 0 was the press. With steps 4 and dx 100, stages 1
// to 4 move to 25, 50, 75 and 100 pixels from the start, stage 5 releases at 100, and stage 6 is
// done.
AutomationDriver::Outcome AutomationDriver::DragSteps(const ScriptCommand& command) {
    const Vector2 total(static_cast<float>(command.dx), static_cast<float>(command.dy));
    // With steps 0 this branch is never entered, so the division by steps is not reached and the
    // release follows the press directly.
    if (stage_ <= command.steps) {
        // Each position is computed from the starting point rather than from the previous one, so
        // rounding does not add up and the last move lands on the full distance.
        events_.PointerMove(
            dragFrom_ + total * (static_cast<float>(stage_) / static_cast<float>(command.steps)),
            kDragPointerId);
        return Outcome::Waiting;
    }
    if (stage_ == command.steps + 1) {
        events_.PointerUp(dragFrom_ + total, kDragPointerId);
        // One more frame is waited out so that the next command looks at a screen on which the
        // release has acted.
        return Outcome::Waiting;
    }
    return Outcome::Done;
}

AutomationDriver::Outcome AutomationDriver::Touch(const ScriptCommand& command) {
    // The touch was queued at the end of the previous frame and has now been played. Two touch
    // commands in a row therefore land in two successive frames, not in the same one.
    if (stage_ > 0) return Outcome::Done;
    touches_.Push({command.finger, ToTouchPhase(command.phase),
                   Vector2(static_cast<float>(command.x), static_cast<float>(command.y))});
    return Outcome::Waiting;
}

AutomationDriver::Outcome AutomationDriver::ExpectActive(const ScriptCommand& command,
                                                         bool wanted) {
    Located located = Locate(engine_, command.name);
    if (located.active == wanted) return Outcome::Done;
    if (wanted)
        return Fail(command, fmt::format("{} to be shown", command.name),
                    Absence(located, command.name));
    // Getting here means the object was found active, so the message needs no second look at why.
    return Fail(command, fmt::format("{} to be hidden", command.name),
                fmt::format("{} is shown", command.name));
}

AutomationDriver::Outcome AutomationDriver::ExpectSeen(const ScriptCommand& command) {
    // Without a text in the command, having been shown at all is enough.
    if (seen_.Seen(command.name, command.text)) return Outcome::Done;
    std::string expected = fmt::format("{} to have been shown", command.name);
    if (command.text) expected += fmt::format(" with {}", QuotedText(*command.text));
    std::string found = fmt::format("{} was not shown since the script began", command.name);
    // Separates a widget that never appeared from one that appeared with other words, and lists
    // those words, so a misspelt text is not mistaken for a missing screen.
    if (command.text && seen_.Seen(command.name, std::nullopt)) {
        std::string texts = seen_.TextsSeen(command.name);
        found = texts.empty() ? fmt::format("{} was shown without text", command.name)
                              : fmt::format("{} was shown with {}", command.name, texts);
    }
    // A full record cannot tell "never shown" from "shown after it filled up".
    if (seen_.full())
        found += fmt::format(
            "; the record of what was shown is full ({} entries), so screens "
            "shown after it filled are not in it",
            seen_.maxEntries());
    return Fail(command, expected, found);
}

AutomationDriver::Outcome AutomationDriver::ExpectText(const ScriptCommand& command) {
    Located located = Locate(engine_, command.name);
    // Compares what is shown in this frame only, unlike ExpectSeen, which searches the record of
    // the whole run.
    if (ShownText(located) == command.text) return Outcome::Done;
    return Fail(command, fmt::format("{} to show {}", command.name, QuotedText(*command.text)),
                TextFound(located, command.name));
}

namespace {

// Whether the named widget's value is `command.number` within the tolerance; what it is when not.
struct ValueCheck {
    // Stays false on each early return of CheckValue, so a missing widget or one without a value
    // counts as not met, and WaitUntilValue keeps waiting for it until its time is up.
    bool met = false;
    std::string expected;
    std::string found;
};

// Shared by ExpectValue and WaitUntilValue, so both apply the same tolerance and use the same
// words.
ValueCheck CheckValue(Engine& engine, const ScriptCommand& command) {
    ValueCheck check;
    check.expected = fmt::format("the value of {} to be {} (within {})", command.name,
                                 command.number, command.tolerance);
    Located located = Locate(engine, command.name);
    if (std::string absent = Absence(located, command.name); !absent.empty()) {
        check.found = std::move(absent);
        return check;
    }
    std::optional<WidgetValue> value = ValueOf(*located.object);
    if (!value) {
        check.found = fmt::format("{} has no slider, image or group", command.name);
        return check;
    }
    // The widget keeps single precision; compare with a hair of slack so "0.3" matches 0.3f.
    const double slack = 1e-6;
    // The bound is inclusive: with the number 0.5 and tolerance 0.1, a value of 0.6 is still
    // accepted.
    check.met = std::fabs(value->value - command.number) <= command.tolerance + slack;
    // The owner is named because the value can come from an object other than the one the script
    // asked for.
    check.found = fmt::format("the {} of {} is {}", value->kind, value->owner->name, value->value);
    return check;
}

}  // namespace

AutomationDriver::Outcome AutomationDriver::ExpectValue(const ScriptCommand& command) {
    const ValueCheck check = CheckValue(engine_, command);
    if (check.met) return Outcome::Done;
    return Fail(command, check.expected, check.found);
}

// A value that follows a server's answer (a balances record) arrives after a round trip whose
// length is the machine's, not the script's: wait for it rather than for a guessed time.
AutomationDriver::Outcome AutomationDriver::WaitUntilValue(const ScriptCommand& command) {
    const ValueCheck check = CheckValue(engine_, command);
    return WaitUntil(command, check.met, check.expected, check.found);
}

AutomationDriver::Outcome AutomationDriver::ExpectAngle(const ScriptCommand& command) {
    // An angle the script left open is printed as an asterisk and skipped in the loop below.
    auto shown = [](const std::optional<double>& angle) {
        return angle ? fmt::format("{}", *angle) : std::string("*");
    };
    const std::string expected = fmt::format(
        "the main camera's angles to be ({}, {}, {}) within {} degrees", shown(command.angles[0]),
        shown(command.angles[1]), shown(command.angles[2]), command.tolerance);
    const Camera* camera = Camera::main();
    if (!camera) return Fail(command, expected, "there is no main camera");
    const Vector3 euler = camera->transform().eulerAngles();
    const float actual[3] = {euler.x, euler.y, euler.z};
    for (std::size_t axis = 0; axis < 3; ++axis) {
        if (!command.angles[axis]) continue;
        // Angles wrap, so plain subtraction would mislead: 359.5 and 0.5 are one degree apart on
        // the circle but differ by 359 as numbers.
        const double off =
            std::fabs(Mathf::DeltaAngle(actual[axis], static_cast<float>(*command.angles[axis])));
        // The camera keeps single precision; a hair of slack as in expect-value.
        if (off > command.tolerance + 1e-4)
            return Fail(
                command, expected,
                fmt::format("they are ({:.3f}, {:.3f}, {:.3f})", euler.x, euler.y, euler.z));
    }
    return Outcome::Done;
}

AutomationDriver::Outcome AutomationDriver::ExpectPref(const ScriptCommand& command) {
    const int expected = static_cast<int>(command.number);
    const int actual = PlayerPrefs::GetInt(command.name);
    // Our decision: a key never set reads 0, as the game itself reads it, so expect-pref K 0
    // passes for a missing key; when the value differs the message says the key is not set
    // rather than showing that 0.
    if (actual == expected) return Outcome::Done;
    return Fail(command, fmt::format("the preference {} to be {}", command.name, expected),
                PlayerPrefs::HasKey(command.name) ? fmt::format("it is {}", actual)
                                                  : std::string("it is not set"));
}

AutomationDriver::Outcome AutomationDriver::Screenshot(const ScriptCommand& command) {
    const FrameCapture& capture = engine_.Service<FrameCapture>();
    const std::string expected = fmt::format("a screenshot written to {}", command.name);
    // An unset callback is how a headless run shows itself here. When it is set, it returns an
    // empty string for success and the reason otherwise.
    if (!capture.save)
        return Fail(command, expected, "there is no window: the game runs headless");
    if (std::string error = capture.save(command.name); !error.empty())
        return Fail(command, expected, error);
    return Outcome::Done;
}

AutomationDriver::Outcome AutomationDriver::LocateWidget(const ScriptCommand& command) {
    const std::string expected = fmt::format("{} to be a shown widget", command.name);
    Located located = Locate(engine_, command.name);
    if (std::string absent = Absence(located, command.name); !absent.empty())
        return Fail(command, expected, absent);
    const auto* rect = located.object->GetComponent<RectTransform>();
    if (!rect) return Fail(command, expected, fmt::format("{} is not a widget", command.name));
    const Rect screen = rect->screenRect();
    const WindowPixels& window = engine_.Service<WindowPixels>();
    // Without a window there is nothing to map to, and the rectangle is given in the engine's own
    // screen pixels.
    const Rect shown = window.fromScreen ? window.fromScreen(screen) : screen;
    // Whole pixels from the rounded edges, so neighbours that touch still touch.
    const long x0 = std::lround(shown.x), y0 = std::lround(shown.y);
    // The size is the difference of two rounded edges, not the rounded width. With x 10.4 and
    // width 20.3 the edges round to 10 and 31, giving width 21, and a neighbour starting at 30.7
    // begins at 31 too.
    const long x1 = std::lround(shown.x + shown.width), y1 = std::lround(shown.y + shown.height);
    // Name, left, top edge value y, width and height on one line, flushed at once so that a
    // program reading the output can act on it while the game runs on.
    out_ << fmt::format("{} {} {} {} {}\n", command.name, x0, y0, x1 - x0, y1 - y0) << std::flush;
    return Outcome::Done;
}

// Leaves status_ and current_ alone: OnFrameEnd ends the run or, in an interactive session, drops
// the command and goes on. The widget dump is taken now, so it shows the same frame the step was
// judged on.
AutomationDriver::Outcome AutomationDriver::Fail(const ScriptCommand& command,
                                                 const std::string& expected,
                                                 const std::string& found) {
    err_ << fmt::format("line {}: {}\n  expected: {}\n  found: {}\n  the screen holds:\n{}",
                        command.line, command.source, expected, found,
                        Indented(DumpWidgets(engine_), "    "))
         << std::flush;
    return Outcome::Failed;
}

}  // namespace longshot::automation
