#pragma once
// What every Longshot program does with its command line: a bad flag or value ends the run with
// status 2 and a message naming the program, as --help ends it with 0 and the help text.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace CLI {
class App;
class Validator;
}  // namespace CLI

namespace longshot {

inline constexpr int kUsageErrorStatus = 2;

// The run ends before it starts: print message (to stdout when code is 0, as for --help;
// to stderr otherwise) and exit with code.
struct ExitRequest {
    int code;
    std::string message;
};

// Parses argv into the options of app. Nothing when the program goes on; else how it ends.
std::optional<ExitRequest> ParseFlags(CLI::App& app, int argc, const char* const* argv,
                                      std::string_view program);
// Prints the request's message where it belongs and returns its code, for main().
int Finish(const ExitRequest& request);

// A whole-number range checked the way people write it: "must be from 1 to 16384, found 0", or
// "must be 1 or more" when there is no upper limit worth naming (INT_MAX and beyond).
CLI::Validator WholeNumberRange(long long minimum, long long maximum);

// A decimal range checked the same way: "must be from 0.1 to 10, found 20".
CLI::Validator DecimalRange(double minimum, double maximum);

// A dotted IPv4 address ("127.0.0.1"); anything else is "not an IPv4 address, found ...", not a
// failure to bind or to send later on.
CLI::Validator IPv4Address();

// A text of at most `maximum` bytes: what a frame has room for is refused, never cut.
CLI::Validator MaxBytes(std::size_t maximum);

}  // namespace longshot
