#pragma once
// Where the driver takes its next command from: a script parsed whole before it runs, or lines
// read from a descriptor (standard input), each parsed as soon as it arrives (not when the driver
// reaches it), without ever making a frame wait for input.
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
    // Reads fd (not owned, left open) without blocking.
    explicit StreamScript(int fd) : fd_(fd) {}
    NextCommand Take() override;
    std::optional<ScriptError> Check() override;

private:
    // Moves whatever the descriptor holds now into buffer_; sets ended_ at end of file.
    void Drain();
    // Parses every complete line in buffer_ (and the last one at end of file) into queue_,
    // stopping at the first malformed one.
    void ParseArrived();

    int fd_;
    std::string buffer_;  // bytes read but not yet parsed as lines
    int lineNumber_ = 0;
    bool ended_ = false;
    std::deque<ScriptCommand> queue_;   // parsed, not yet taken
    std::optional<ScriptError> error_;  // the first malformed line; nothing after it is read
};

// The script at path, checked whole before anything runs, or standard input for "-". Returns
// null, having written why to err (a malformed line with its number), when it cannot be used.
std::unique_ptr<ScriptSource> OpenScript(const std::string& path, std::ostream& err);

}  // namespace longshot::automation
