/*
 * Runs the CLI11 parser and turns its exceptions into an ExitRequest, which Finish prints and
 * converts to an exit status. The other functions build validators for the options of such an app.
 * Each validator follows CLI11's convention: an empty string accepts the text, anything else is
 * the error, which comes back through ParseFlags as a usage error. The validators here only
 * inspect the text and leave it unchanged.
 */
#include "platform/config/FlagParsing.h"

#include "platform/net/Udp.h"

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <charconv>
#include <climits>
#include <cstdio>

namespace longshot {

std::optional<ExitRequest> ParseFlags(CLI::App& app, int argc, const char* const* argv,
                                      std::string_view program) {
    // Both help exceptions derive from CLI::ParseError, so their handlers must stay ahead of the
    // general one; otherwise --help would end with status 2 on stderr.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return ExitRequest{0, app.help()};
    } catch (const CLI::CallForAllHelp&) {
        return ExitRequest{0, app.help("", CLI::AppFormatMode::All)};
    } catch (const CLI::ParseError& error) {
        // CLI11's own codes (105, 109, ...) tell a caller nothing; a usage error is 2 everywhere.
        return ExitRequest{
            kUsageErrorStatus,
            fmt::format("{}: {}\nRun with --help for more information.", program, error.what())};
    }
    return std::nullopt;
}

int Finish(const ExitRequest& request) {
    std::FILE* to = request.code == 0 ? stdout : stderr;
    std::fputs(request.message.c_str(), to);
    // The test for an empty message comes first because back() on an empty string is undefined.
    if (request.message.empty() || request.message.back() != '\n') std::fputs("\n", to);
    return request.code;
}

CLI::Validator WholeNumberRange(long long minimum, long long maximum) {
    const std::string range = maximum >= INT_MAX ? fmt::format("{} or more", minimum)
                                                 : fmt::format("from {} to {}", minimum, maximum);
    // The limits and the range text are captured by value, since the validator outlives this call.
    // CLI11 also shows the range text in the help.
    return CLI::Validator(
        [minimum, maximum, range](std::string& text) -> std::string {
            long long value = 0;
            const auto [end, error] =
                std::from_chars(text.data(), text.data() + text.size(), value);
            // from_chars stops at the first character it cannot use, so the end must be checked
            // too: "12px" yields 12 without an error but is refused. A number too big for long
            // long sets the error.
            if (error != std::errc() || end != text.data() + text.size())
                return fmt::format("must be a whole number {}, found {}", range, text);
            if (value < minimum || value > maximum)
                return fmt::format("must be {}, found {}", range, text);
            return {};
        },
        range);
}

CLI::Validator DecimalRange(double minimum, double maximum) {
    const std::string range = fmt::format("from {} to {}", minimum, maximum);
    return CLI::Validator(
        [minimum, maximum, range](std::string& text) -> std::string {
            double value = 0;
            // The fixed format takes no exponent: "1e3" stops at the 'e' and fails the end check.
            // from_chars ignores the locale, so the decimal separator is a point everywhere.
            const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value,
                                                      std::chars_format::fixed);
            if (error != std::errc() || end != text.data() + text.size())
                return fmt::format("must be a decimal number {}, found {}", range, text);
            // from_chars accepts "nan", which fails both comparisons, so the negated test refuses
            // it.
            if (!(value >= minimum && value <= maximum))
                return fmt::format("must be {}, found {}", range, text);
            return {};
        },
        range);
}

CLI::Validator IPv4Address() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (net::ParseIPv4(text)) return {};
            return fmt::format("not an IPv4 address, found {}", text);
        },
        "IPv4");
}

CLI::Validator MaxBytes(std::size_t maximum) {
    return CLI::Validator(
        [maximum](std::string& text) -> std::string {
            // The limit itself is allowed: with a maximum of 235, 235 bytes pass and 236 do not.
            if (text.size() <= maximum) return {};
            return fmt::format("must be at most {} bytes, found {}", maximum, text.size());
        },
        fmt::format("at most {} bytes", maximum));
}

}  // namespace longshot
