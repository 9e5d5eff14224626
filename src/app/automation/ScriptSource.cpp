/*
 * Supplies commands either from a file parsed in full beforehand or from a descriptor read piece
 * by piece. OpenScript picks between them by path. For a stream, Take first runs Check, which
 * drains what has arrived into a buffer and parses its complete lines into a queue, and then hands
 * out the front of that queue. A stored error ends this for good: later calls return it again and
 * read nothing more. Both ways bound the line length.
 */
#include "app/automation/ScriptSource.h"

#include <poll.h>
#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <ostream>
#include <algorithm>
#include <string>
#include <variant>

namespace longshot::automation {

namespace {

// Blanks around the word are ignored, but "help me" does not match and goes to the parser as an
// ordinary line.
bool IsHelp(std::string_view line) {
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return false;
    const auto last = line.find_last_not_of(" \t\r");
    return line.substr(first, last - first + 1) == "help";
}

ScriptError LineTooLong(int lineNumber) {
    return {lineNumber, "line " + std::to_string(lineNumber) + ": longer than " +
                            std::to_string(kMaxScriptLineBytes) + " bytes"};
}

// The whole file, or the first line past the bound (read no further than it).
std::variant<std::string, ScriptError> ReadBounded(std::istream& in) {
    std::string text;
    char chunk[4096];
    std::size_t lineStart = 0;
    int lineNumber = 1;
    // The last chunk is usually short, which makes read fail with bytes still delivered, so the
    // count decides whether there is something to process.
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        const std::size_t from = text.size();
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        // The search starts at the new bytes, while lineStart is an offset into the whole text, so
        // a line spread over several chunks is measured in full.
        for (std::size_t at = text.find('\n', from); at != std::string::npos;
             at = text.find('\n', at + 1)) {
            if (at - lineStart > kMaxScriptLineBytes) return LineTooLong(lineNumber);
            lineStart = at + 1;
            ++lineNumber;
        }
        // Checks the unfinished line as well. Endless input without a line break stops at the 17th
        // full chunk, 69632 bytes against a bound of 65536.
        if (text.size() - lineStart > kMaxScriptLineBytes) return LineTooLong(lineNumber);
    }
    return text;
}

}  // namespace

// Commands are copied out, and once the list is used up each further call reports the end again.
NextCommand ParsedScript::Take() {
    if (next_ == commands_.size()) return ScriptEnd{};
    return commands_[next_++];
}

void StreamScript::Drain() {
    char chunk[4096];
    while (!ended_) {
        // A zero timeout makes poll return at once, so the read below is tried when input, end of
        // file or an error is waiting and does not stall a frame.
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
        // Enough to hold a whole line: the lines are parsed (and the buffer emptied) before more
        // is read.
        if (buffer_.size() > kMaxScriptLineBytes) return;
        // A short read suggests the descriptor is empty for now; anything later is picked up by
        // the next call.
        if (static_cast<std::size_t>(got) < sizeof chunk) return;
    }
}

void StreamScript::ParseArrived() {
    while (!error_) {
        std::size_t newline = buffer_.find('\n');
        // Without a line break the search gives npos, so the minimum is the length of the
        // unfinished line. Exactly 65536 bytes pass and one more fails, and this error ends an
        // interactive session too.
        if (std::min(newline, buffer_.size()) > kMaxScriptLineBytes) {
            error_ = LineTooLong(lineNumber_ + 1);
            if (console_) *console_ << error_->message << "\n" << std::flush;
            return;
        }
        if (newline == std::string::npos) {
            // An unfinished line waits in the buffer until more arrives. At the end of input it is
            // parsed as it stands, and an empty buffer adds no line.
            if (!ended_ || buffer_.empty()) return;
            newline = buffer_.size();  // a last line without its line break
        }
        std::string line = buffer_.substr(0, newline);
        buffer_.erase(0, newline + 1);
        ++lineNumber_;
        if (console_ && IsHelp(line)) {
            *console_ << "Commands (NAME an object or a path A/B/C, TEXT in double quotes):\n"
                      << CommandList()
                      << "  help\nA failed step or a bad line is reported and the session goes "
                         "on; quit or the end of input (Ctrl-D) ends it.\n"
                      << std::flush;
            prompted_ = false;
            continue;
        }
        ParsedLine parsed = ParseScriptLine(line, lineNumber_);
        if (auto* command = std::get_if<ScriptCommand>(&parsed)) {
            queue_.push_back(std::move(*command));
        } else if (auto* error = std::get_if<ScriptError>(&parsed)) {
            // Storing the error stops the loop and makes Take return it ahead of commands already
            // queued. With a console it is printed instead and parsing goes on.
            if (!console_) {
                error_ = std::move(*error);
            } else {
                *console_ << error->message << " (help lists the commands)\n" << std::flush;
                prompted_ = false;
            }
        } else if (console_) {
            prompted_ = false;  // an empty line asks for the prompt again
        }
    }
}

std::optional<ScriptError> StreamScript::Check() {
    if (!error_) {
        Drain();
        ParseArrived();
    }
    return error_;
}

NextCommand StreamScript::Take() {
    if (auto error = Check()) return *error;
    // The queue is emptied before the end is reported, so commands that arrived together with the
    // end of input still run.
    if (!queue_.empty()) {
        ScriptCommand command = std::move(queue_.front());
        queue_.pop_front();
        prompted_ = false;
        return command;
    }
    if (ended_) return ScriptEnd{};
    // Take may be called many times while waiting, and the flag keeps that to one prompt until a
    // command, help, a bad line or an empty line clears it.
    if (console_ && !prompted_) {
        *console_ << "> " << std::flush;
        prompted_ = true;
    }
    return NoCommandYet{};
}

std::unique_ptr<ScriptSource> OpenScript(const std::string& path, std::ostream& err) {
    if (path == "-")
        return std::make_unique<StreamScript>(STDIN_FILENO,
                                              ::isatty(STDIN_FILENO) ? &std::cout : nullptr);
    // A directory opens as a stream that reads nothing, which would run as an empty script.
    std::error_code ignored;
    std::ifstream in;
    if (!std::filesystem::is_directory(path, ignored)) in.open(path, std::ios::binary);
    auto text = in ? ReadBounded(in) : std::variant<std::string, ScriptError>{};
    // A directory was not opened, and the unopened stream still tests as good above, so is_open is
    // what catches it. Reaching the end of the file sets other flags than bad, so a normal read
    // passes.
    if (!in.is_open() || in.bad()) {
        err << "longshot: cannot read the script " << path << "\n";
        return nullptr;
    }
    if (auto* error = std::get_if<ScriptError>(&text)) {
        err << path << ": " << error->message << "\n";
        return nullptr;
    }
    auto parsed = ParseScript(std::get<std::string>(text));
    if (auto* error = std::get_if<ScriptError>(&parsed)) {
        err << path << ": " << error->message << "\n";
        return nullptr;
    }
    return std::make_unique<ParsedScript>(std::get<std::vector<ScriptCommand>>(std::move(parsed)));
}

}  // namespace longshot::automation
