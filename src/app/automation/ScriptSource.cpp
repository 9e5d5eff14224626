#include "app/automation/ScriptSource.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <fstream>
#include <ostream>
#include <sstream>

namespace longshot::automation {

NextCommand ParsedScript::Take() {
    if (next_ == commands_.size()) return ScriptEnd{};
    return commands_[next_++];
}

void StreamScript::Drain() {
    char chunk[4096];
    while (!ended_) {
        pollfd ready{fd_, POLLIN, 0};
        int polled = ::poll(&ready, 1, 0);
        if (polled < 0 && errno == EINTR) continue;
        if (polled <= 0) return;  // nothing to read now
        ssize_t got = ::read(fd_, chunk, sizeof chunk);
        if (got < 0 && (errno == EINTR || errno == EAGAIN)) continue;
        if (got <= 0) {
            ended_ = true;  // end of file, or a read error that no retry mends
            return;
        }
        buffer_.append(chunk, static_cast<std::size_t>(got));
        if (static_cast<std::size_t>(got) < sizeof chunk) return;
    }
}

NextCommand StreamScript::Take() {
    for (;;) {
        std::size_t newline = buffer_.find('\n');
        if (newline == std::string::npos) {
            Drain();
            newline = buffer_.find('\n');
        }
        if (newline == std::string::npos) {
            if (!ended_) return NoCommandYet{};
            if (buffer_.empty()) return ScriptEnd{};
            newline = buffer_.size();  // a last line without its line break
        }
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        ParsedLine parsed = ParseScriptLine(line, ++lineNumber_);
        if (auto* command = std::get_if<ScriptCommand>(&parsed)) return std::move(*command);
        if (auto* error = std::get_if<ScriptError>(&parsed)) return *error;
    }
}

std::unique_ptr<ScriptSource> OpenScript(const std::string& path, std::ostream& err) {
    if (path == "-") return std::make_unique<StreamScript>(STDIN_FILENO);
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        err << "longshot: cannot read the script " << path << "\n";
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    auto parsed = ParseScript(text.str());
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        err << path << ": " << error->message << "\n";
        return nullptr;
    }
    return std::make_unique<ParsedScript>(std::get<std::vector<ScriptCommand>>(std::move(parsed)));
}

}  // namespace longshot::automation
