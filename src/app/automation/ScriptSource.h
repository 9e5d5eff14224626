#pragma once
// Where the driver takes its next command from: a script parsed whole before it runs, or lines
// read from a descriptor (standard input), each parsed as soon as it arrives (not when the driver
// reaches it), without ever making a frame wait for input.
//
// Lines typed at a terminal make an interactive session: a prompt when the driver waits for the
// next command, "help" answered with the command list, and a bad line or a failed step reported
// without ending the session (it ends with quit or the end of input, status 0). From a pipe or a
// file a script stays strict: its first bad line or failed step ends the run.
#include "app/automation/AutomationScript.h"

#include <cstddef>
#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace longshot::automation {

// No command is near this long; the bound stops a source without line breaks (a device that never
// ends) from being read until memory runs out.
inline constexpr std::size_t kMaxScriptLineBytes = 64 * 1024;

struct NoCommandYet {};  // the stream is open but the next line has not arrived
struct ScriptEnd {};

using NextCommand = std::variant<ScriptCommand, NoCommandYet, ScriptEnd, ScriptError>;

class ScriptSource {
public:
    virtual ~ScriptSource() = default;
    // Never blocks.
    virtual NextCommand Take() = 0;
    // Reads and checks whatever has arrived; the first malformed line seen so far, if any. The
    // driver asks every frame, so a bad line ends the run in the frame it arrives rather than
    // after the commands before it have run.
    virtual std::optional<ScriptError> Check() { return std::nullopt; }
    // A person types the commands: failed steps are reported and the session goes on.
    virtual bool interactive() const { return false; }
};

class ParsedScript : public ScriptSource {
public:
    explicit ParsedScript(std::vector<ScriptCommand> commands) : commands_(std::move(commands)) {}
    NextCommand Take() override;

private:
    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
};

class StreamScript : public ScriptSource {
public:
    // Reads fd (not owned, left open) without blocking. With a console the session is
    // interactive: prompts, help and bad lines go there.
    explicit StreamScript(int fd, std::ostream* console = nullptr) : fd_(fd), console_(console) {}
    NextCommand Take() override;
    std::optional<ScriptError> Check() override;
    bool interactive() const override { return console_ != nullptr; }

private:
    // Moves whatever the descriptor holds now into buffer_; sets ended_ at end of file.
    void Drain();
    // Parses every complete line in buffer_ (and the last one at end of file) into queue_,
    // stopping at the first malformed one.
    void ParseArrived();

    int fd_;
    std::ostream* console_;  // the terminal's output in an interactive session, else null
    bool prompted_ = false;  // a prompt stands since the last command was taken
    std::string buffer_;  // bytes read but not yet parsed as lines
    int lineNumber_ = 0;
    bool ended_ = false;
    std::deque<ScriptCommand> queue_;   // parsed, not yet taken
    std::optional<ScriptError> error_;  // the first malformed line; nothing after it is read
};

// The script at path, checked whole before anything runs, or standard input for "-" (an
// interactive session on standard output when standard input is a terminal). Returns null,
// having written why to err (a malformed or overlong line with its number, or that a directory or
// an unreadable file cannot be read), when it cannot be used.
std::unique_ptr<ScriptSource> OpenScript(const std::string& path, std::ostream& err);

}  // namespace longshot::automation
