#include "platform/log/Logging.h"

#include "platform/log/Log.h"

#include <spdlog/logger.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/dist_sink.h>
#include <spdlog/sinks/rotating_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <deque>
#include <memory>
#include <mutex>

namespace longshot::Logging {
namespace {

constexpr const char* kPattern = "[%Y-%m-%d %H:%M:%S.%e] [%l] %v";
// One current file and one older one, so a chatty session cannot fill the disk.
constexpr std::size_t kFileBytes = 4 * 1024 * 1024;
constexpr std::size_t kOlderFiles = 1;

Level FromSpdlog(spdlog::level::level_enum level) {
    if (level >= spdlog::level::err) return Level::Error;
    if (level == spdlog::level::warn) return Level::Warning;
    return Level::Info;
}

spdlog::level::level_enum ToSpdlog(Level level) {
    switch (level) {
        case Level::Warning:
            return spdlog::level::warn;
        case Level::Error:
            return spdlog::level::err;
        case Level::Info:
            break;
    }
    return spdlog::level::info;
}

class MemorySink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<LogLine> Lines() {
        std::lock_guard lock(mutex_);
        return {lines_.begin(), lines_.end()};
    }
    template <typename Predicate>
    bool Any(Predicate&& matches) {
        std::lock_guard lock(mutex_);
        for (const LogLine& line : lines_)
            if (matches(line)) return true;
        return false;
    }
    void Clear() {
        std::lock_guard lock(mutex_);
        lines_.clear();
    }

protected:
    // base_sink holds mutex_ while these run.
    void sink_it_(const spdlog::details::log_msg& msg) override {
        if (lines_.size() == MemoryLog::capacity) lines_.pop_front();
        lines_.push_back(
            {FromSpdlog(msg.level), std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}

private:
    std::deque<LogLine> lines_;
};

// The logger and its sinks. dist_sink lets the file come and go while other threads log.
struct State {
    std::shared_ptr<MemorySink> memory = std::make_shared<MemorySink>();
    std::shared_ptr<spdlog::sinks::dist_sink_mt> sinks =
        std::make_shared<spdlog::sinks::dist_sink_mt>();
    spdlog::logger logger{"longshot", sinks};
    std::mutex fileMutex;  // guards file
    std::shared_ptr<spdlog::sinks::sink> file;
    std::shared_ptr<spdlog::sinks::sink> console =
        std::make_shared<spdlog::sinks::stderr_color_sink_mt>();

    State() {
        console->set_pattern(kPattern);
        sinks->add_sink(console);
        sinks->add_sink(memory);
        logger.set_level(spdlog::level::info);
        // Lines are few and are what one reads after a crash: hand each to the OS at once.
        logger.flush_on(spdlog::level::info);
    }
};

State& TheState() {
    // Never destroyed, so that destructors of other statics may still log at exit.
    static State* state = new State;
    return *state;
}

}  // namespace

std::vector<LogLine> MemoryLog::Lines() const {
    return TheState().memory->Lines();
}

bool MemoryLog::Contains(std::string_view text) const {
    return TheState().memory->Any(
        [&](const LogLine& line) { return line.text.find(text) != std::string::npos; });
}

bool MemoryLog::Contains(Level level, std::string_view text) const {
    return TheState().memory->Any([&](const LogLine& line) {
        return line.level == level && line.text.find(text) != std::string::npos;
    });
}

void MemoryLog::Clear() {
    TheState().memory->Clear();
}

MemoryLog& Memory() {
    static MemoryLog memory;
    return memory;
}

bool AttachFile(const std::filesystem::path& dataDir, const char* fileName) {
    State& state = TheState();
    std::lock_guard lock(state.fileMutex);
    if (state.file) {
        state.file->flush();
        state.sinks->remove_sink(state.file);
        state.file.reset();
    }
    const std::filesystem::path path = dataDir / fileName;
    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    try {
        state.file = std::make_shared<spdlog::sinks::rotating_file_sink_mt>(
            path.string(), kFileBytes, kOlderFiles);
    } catch (const spdlog::spdlog_ex& e) {
        state.logger.error("Cannot write the log file {}: {}", path.string(), e.what());
        return false;
    }
    state.file->set_pattern(kPattern);
    state.sinks->add_sink(state.file);
    return true;
}

void DetachFile() {
    State& state = TheState();
    std::lock_guard lock(state.fileMutex);
    if (!state.file) return;
    state.file->flush();
    state.sinks->remove_sink(state.file);
    state.file.reset();
}

void SetLevel(Level level) {
    TheState().logger.set_level(ToSpdlog(level));
}

void SetConsole(bool enabled) {
    State& state = TheState();
    state.console->set_level(enabled ? spdlog::level::trace : spdlog::level::off);
}

}  // namespace longshot::Logging

namespace longshot::Debug {

namespace {

// Bytes of the control character that starts at text[at], 0 when none does: C0 and DEL, and the
// C1 controls in their UTF-8 form (U+0080..U+009F, bytes c2 80..c2 9f), which terminals take as
// escape sequences too (U+009B is a CSI). Other UTF-8, such as Cyrillic texts, stays as it is.
std::size_t ControlAt(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7f) return 1;
    if (byte == 0xc2 && at + 1 < text.size()) {
        const auto next = static_cast<unsigned char>(text[at + 1]);
        if (next >= 0x80 && next <= 0x9f) return 2;
    }
    return 0;
}

bool HasControls(std::string_view text) {
    for (std::size_t at = 0; at < text.size(); ++at)
        if (ControlAt(text, at) != 0) return true;
    return false;
}

template <typename Write>
void Escaped(std::string_view message, Write&& write) {
    if (HasControls(message))
        write(std::string_view(EscapeControls(message)));
    else
        write(message);
}

}  // namespace

std::string EscapeControls(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t control = ControlAt(text, at);
        if (control == 0) {
            escaped += text[at++];
            continue;
        }
        for (const std::size_t last = at + control; at < last; ++at)
            escaped += fmt::format("\\x{:02x}", static_cast<unsigned char>(text[at]));
    }
    return escaped;
}

void Log(std::string_view message) {
    Escaped(message, [](std::string_view line) { Logging::TheState().logger.info(line); });
}
void LogWarning(std::string_view message) {
    Escaped(message, [](std::string_view line) { Logging::TheState().logger.warn(line); });
}
void LogError(std::string_view message) {
    Escaped(message, [](std::string_view line) { Logging::TheState().logger.error(line); });
}

}  // namespace longshot::Debug
