#pragma once
// The engine's log at three levels: information, warning and error.
// Every line goes to the console, to the log file in the data directory once
// Logging::AttachFile has been called, and to the memory sink that tests read (Logging.h).
// Safe to call from any thread (the network workers log too).
//
// Never pass a secret here: server auth codes, identity tokens and the like stay out of
// the log. Callers that handle them log that they have one, not what it is.
//
// A logged line is one line, whatever it quotes: texts from the network or a downloaded file
// reach the log inside messages, so every control character (a line break, an escape sequence
// for the terminal) is written as \xNN (EscapeControls) and no peer can forge a line of its own.
#include <fmt/format.h>

#include <string>
#include <string_view>

namespace longshot::Debug {

// The text with each control character written as \xNN, byte by byte: the bytes below 0x20, 0x7f,
// and the C1 controls U+0080..U+009F in their UTF-8 form; everything else as it is.
std::string EscapeControls(std::string_view text);

void Log(std::string_view message);
void LogWarning(std::string_view message);
void LogError(std::string_view message);

// fmt-style shorthands: Debug::Log("Balances {} {}", gold, silver).
template <typename... Args>
requires(sizeof...(Args) > 0) void Log(fmt::format_string<Args...> format, Args&&... args) {
    Log(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}
template <typename... Args>
requires(sizeof...(Args) > 0) void LogWarning(fmt::format_string<Args...> format, Args&&... args) {
    LogWarning(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}
template <typename... Args>
requires(sizeof...(Args) > 0) void LogError(fmt::format_string<Args...> format, Args&&... args) {
    LogError(std::string_view(fmt::format(format, std::forward<Args>(args)...)));
}

}  // namespace longshot::Debug
