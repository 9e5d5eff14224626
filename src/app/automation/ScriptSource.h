#pragma once
// Where the driver takes its next command from: a script parsed whole before it runs, or lines
// read from a descriptor (standard input) and parsed one by one as they arrive, without ever
// making a frame wait for input.
#include "app/automation/AutomationScript.h"

#include <cstddef>
#include <iosfwd>
#include <memory>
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

private:
    // Moves whatever the descriptor holds now into buffer_; sets ended_ at end of file.
    void Drain();

    int fd_;
    std::string buffer_;  // bytes read but not yet taken as lines
    int lineNumber_ = 0;
    bool ended_ = false;
};

// The script at path, checked whole before anything runs, or standard input for "-". Returns
// null, having written why to err (a malformed line with its number), when it cannot be used.
std::unique_ptr<ScriptSource> OpenScript(const std::string& path, std::ostream& err);

}  // namespace longshot::automation
