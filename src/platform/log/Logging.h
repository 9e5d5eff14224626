#pragma once
// Where the engine's log goes (Log.h writes to it): the console from the start, a file in
// the data directory once it is known, and a memory sink that tests read.
#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace longshot::Logging {

enum class Level { Info, Warning, Error };

struct LogLine {
    Level level;
    std::string text;  // the message as logged, without time or level
};

// The most recent lines, kept for tests and for diagnostics in the app. Thread-safe.
class MemoryLog {
public:
    // Older lines are dropped beyond this, so a long session does not grow without bound.
    static constexpr std::size_t capacity = 4096;

    std::vector<LogLine> Lines() const;
    bool Contains(std::string_view text) const;  // any line holding text
    bool Contains(Level level, std::string_view text) const;
    void Clear();
};

MemoryLog& Memory();

// Starts writing fileName ("longshot.log" for the client) in dataDir (created if missing),
// appending to what earlier runs wrote (it rolls over to one older file past 4 MiB); a file
// attached before is closed. Returns false, having logged why, when the file cannot be opened;
// the console and memory keep working either way.
inline constexpr const char* kClientLogFile = "longshot.log";
bool AttachFile(const std::filesystem::path& dataDir, const char* fileName = kClientLogFile);
// Flushes and closes the log file (at quit, and in tests before their directory goes).
void DetachFile();

// Lines below this level are dropped everywhere (Info by default).
void SetLevel(Level level);
// The console sink is on from the start; tests that log a lot turn it off.
void SetConsole(bool enabled);

}  // namespace longshot::Logging
