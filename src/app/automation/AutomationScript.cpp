/*
 * Turns script text into checked commands, driven by one table that lists each command word with
 * its kind and its required and optional arguments. ParseScriptLine splits a line into tokens,
 * looks the first one up in the table, checks the argument count and hands each argument to Store,
 * which validates it and writes it into the command. The same table produces the usage text in
 * error messages and the command list, so both follow what the parser accepts. ParseScript applies
 * this line by line and stops at the first error. Helpers report failure through a non-empty
 * string, which gets its line number on the way out.
 */
#include "app/automation/AutomationScript.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <span>

namespace longshot::automation {
namespace {

// The value has its quotes removed and its escapes resolved, so the quoted flag is what still
// tells the word 5 from the text "5". Store and the command lookup depend on that difference.
struct Token {
    std::string value;
    bool quoted = false;
};

// What each argument of a command means; decides how it is checked and where it goes.
enum class Arg {
    Name,
    Text,
    Seconds,
    Timeout,
    Value,
    Tolerance,
    Dx,
    Dy,
    Steps,
    Phase,
    X,
    Y,
    Finger,
    Key,
    PrefValue,
    // Pitch, Yaw and Roll must stay adjacent and in this order, because Store subtracts Pitch from
    // them to get the index 0, 1 or 2 into the command's angles.
    Pitch,
    Yaw,
    Roll,
    File
};

// Arguments are positional: the required ones come first, then the optional ones in order, so a
// later optional argument could not be given without those before it.
struct Grammar {
    std::string_view word;
    CommandKind kind;
    std::vector<Arg> required;
    std::vector<Arg> optional;
};

// Built on the first call and kept for the life of the program, so ParseScriptLine can hold a
// pointer to an entry. A new row is enough for the parser to accept a command whose arguments
// Store already handles. Name, Key and File share one field of the command, as do Seconds and
// Timeout, and Value and PrefValue, so a row must not combine arguments that share a field.
const std::vector<Grammar>& Commands() {
    static const std::vector<Grammar> commands = {
        {"wait", CommandKind::Wait, {Arg::Seconds}, {}},
        {"wait-until-active", CommandKind::WaitUntilActive, {Arg::Name}, {Arg::Timeout}},
        {"wait-until-text", CommandKind::WaitUntilText, {Arg::Name, Arg::Text}, {Arg::Timeout}},
        {"wait-until-scene", CommandKind::WaitUntilScene, {Arg::Name}, {Arg::Timeout}},
        {"wait-until-value",
         CommandKind::WaitUntilValue,
         {Arg::Name, Arg::Value, Arg::Tolerance},
         {Arg::Timeout}},
        {"click", CommandKind::Click, {Arg::Name}, {}},
        {"drag", CommandKind::Drag, {Arg::Name, Arg::Dx, Arg::Dy}, {Arg::Steps}},
        {"drag-aim", CommandKind::DragAim, {Arg::Dx, Arg::Dy}, {Arg::Steps}},
        {"touch", CommandKind::Touch, {Arg::Phase, Arg::X, Arg::Y}, {Arg::Finger}},
        {"expect-active", CommandKind::ExpectActive, {Arg::Name}, {}},
        {"expect-inactive", CommandKind::ExpectInactive, {Arg::Name}, {}},
        {"expect-seen", CommandKind::ExpectSeen, {Arg::Name}, {Arg::Text}},
        {"expect-text", CommandKind::ExpectText, {Arg::Name, Arg::Text}, {}},
        {"expect-value", CommandKind::ExpectValue, {Arg::Name, Arg::Value}, {Arg::Tolerance}},
        {"expect-angle",
         CommandKind::ExpectAngle,
         {Arg::Pitch, Arg::Yaw, Arg::Roll},
         {Arg::Tolerance}},
        {"expect-pref", CommandKind::ExpectPref, {Arg::Key, Arg::PrefValue}, {}},
        {"screenshot", CommandKind::Screenshot, {Arg::File}, {}},
        {"locate", CommandKind::Locate, {Arg::Name}, {}},
        {"set-pref", CommandKind::SetPref, {Arg::Key, Arg::PrefValue}, {}},
        {"dump", CommandKind::Dump, {}, {}},
        {"quit", CommandKind::Quit, {}, {}},
    };
    return commands;
}

// These words appear in usage lines and in Store's messages alike. Value reads NUMBER while
// PrefValue reads VALUE, and the three angles read X, Y and Z like the script's own syntax.
std::string_view Describe(Arg arg) {
    switch (arg) {
        case Arg::Name:
            return "NAME";
        case Arg::Text:
            return "TEXT";
        case Arg::Seconds:
            return "SECONDS";
        case Arg::Timeout:
            return "TIMEOUT";
        case Arg::Value:
            return "NUMBER";
        case Arg::Tolerance:
            return "TOLERANCE";
        case Arg::Dx:
            return "DX";
        case Arg::Dy:
            return "DY";
        case Arg::Steps:
            return "STEPS";
        case Arg::Phase:
            return "began|moved|stationary|ended";
        case Arg::X:
            return "X";
        case Arg::Y:
            return "Y";
        case Arg::Finger:
            return "FINGER";
        case Arg::Key:
            return "KEY";
        case Arg::PrefValue:
            return "VALUE";
        case Arg::Pitch:
            return "X";
        case Arg::Yaw:
            return "Y";
        case Arg::Roll:
            return "Z";
        case Arg::File:
            return "FILE";
    }
    return "?";
}

// For drag this gives "drag NAME DX DY [STEPS]", with brackets around what may be left out.
std::string Usage(const Grammar& grammar) {
    std::string usage(grammar.word);
    for (Arg arg : grammar.required) usage += fmt::format(" {}", Describe(arg));
    for (Arg arg : grammar.optional) usage += fmt::format(" [{}]", Describe(arg));
    return usage;
}

// Splits a line into words and double-quoted strings; a '#' that begins a word ends the line.
// Returns an error message, or empty.
std::string Tokenize(std::string_view line, std::vector<Token>& tokens) {
    std::size_t at = 0;
    while (at < line.size()) {
        char c = line[at];
        // A carriage return counts as a blank, so a line from a file with CRLF breaks yields the
        // same tokens as one without.
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
            continue;
        }
        // Reached just at the start of a token, so Gun#2 stays one word and a # inside quotes is
        // kept as text.
        if (c == '#') break;
        Token token;
        if (c == '"') {
            token.quoted = true;
            ++at;
            bool closed = false;
            while (at < line.size()) {
                // The index moves past the character before it is examined, so after the closing
                // quote it already stands on whatever follows.
                char q = line[at++];
                if (q == '"') {
                    closed = true;
                    break;
                }
                if (q != '\\') {
                    token.value += q;
                    continue;
                }
                // A backslash as the last character leaves the text open, so it ends in the "not
                // closed" message instead of reading past the line.
                if (at == line.size()) break;
                char escaped = line[at++];
                switch (escaped) {
                    case 'n':
                        token.value += '\n';
                        break;
                    case '"':
                        token.value += '"';
                        break;
                    case '\\':
                        token.value += '\\';
                        break;
                    default:
                        return fmt::format("unknown escape \\{} in a quoted text", escaped);
                }
            }
            if (!closed) return "a quoted text is not closed";
            // Without this check "a"b would become two tokens, and a missing space would shift the
            // arguments silently.
            if (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r')
                return "a quoted text must be followed by a space";
        } else {
            while (at < line.size() && line[at] != ' ' && line[at] != '\t' && line[at] != '\r') {
                if (line[at] == '"') return "a quote inside a word; quote the whole argument";
                token.value += line[at++];
            }
        }
        // An empty pair of quotes still adds a token, which is how an empty TEXT can be given.
        tokens.push_back(std::move(token));
    }
    return {};
}

// The whole text must be consumed: "1.5" and "-2e3" pass, while "1.5s", "+1" and an empty text
// fail. from_chars ignores the locale, so the decimal point is a dot everywhere. It also accepts
// "inf" and "nan", which the finite check turns away.
std::optional<double> ParseNumber(const std::string& text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// "3.0" fails because parsing stops at the dot, and 3000000000 fails as out of range for a 32-bit
// int instead of wrapping round.
std::optional<int> ParseInteger(const std::string& text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Checks one argument and stores it in the command; returns an error message, or empty.
std::string Store(Arg arg, const Token& token, ScriptCommand& command) {
    const std::string& v = token.value;
    // Both helpers refuse quoted tokens, so "5" in quotes is not a number, and they write the
    // target after every check has passed.
    auto number = [&](double& into, bool nonNegative) -> std::string {
        auto parsed = token.quoted ? std::nullopt : ParseNumber(v);
        if (!parsed) return fmt::format("{} must be a number, not {}", Describe(arg), v);
        if (nonNegative && *parsed < 0)
            return fmt::format("{} must not be negative", Describe(arg));
        into = *parsed;
        return {};
    };
    auto integer = [&](int& into, int minimum) -> std::string {
        auto parsed = token.quoted ? std::nullopt : ParseInteger(v);
        if (!parsed) return fmt::format("{} must be a whole number, not {}", Describe(arg), v);
        if (*parsed < minimum) return fmt::format("{} must be at least {}", Describe(arg), minimum);
        into = *parsed;
        return {};
    };
    switch (arg) {
        case Arg::Name:
        case Arg::Key:
        case Arg::File:
            if (v.empty()) return fmt::format("{} must not be empty", Describe(arg));
            command.name = v;
            return {};
        case Arg::Text:
            // Demanding quotes catches a TEXT left out or written bare, as in expect-text Title
            // Ready. An empty quoted text is accepted, unlike an empty name.
            if (!token.quoted) return fmt::format("TEXT must be in double quotes, not {}", v);
            command.text = v;
            return {};
        case Arg::Seconds:
        case Arg::Timeout:
            return number(command.seconds, true);
        case Arg::Value:
            return number(command.number, false);
        case Arg::Tolerance:
            return number(command.tolerance, true);
        case Arg::Dx:
            return number(command.dx, false);
        case Arg::Dy:
            return number(command.dy, false);
        case Arg::X:
            return number(command.x, false);
        case Arg::Y:
            return number(command.y, false);
        case Arg::Steps:
            return integer(command.steps, 1);
        case Arg::Finger:
            return integer(command.finger, 0);
        // Parsed as an int although the field is a double, so fractions are refused and every
        // accepted value is held exactly. The lowest int as minimum means no value is too small.
        case Arg::PrefValue: {
            int value = 0;
            if (std::string error = integer(value, std::numeric_limits<int>::min()); !error.empty())
                return error;
            command.number = value;
            return {};
        }
        case Arg::Pitch:
        case Arg::Yaw:
        case Arg::Roll: {
            // Yaw, for example, gives index 1.
            auto& angle =
                command
                    .angles[static_cast<std::size_t>(arg) - static_cast<std::size_t>(Arg::Pitch)];
            // An unquoted star leaves the axis without a value, which means it is not to be
            // compared.
            if (!token.quoted && v == "*") {
                angle.reset();
                return {};
            }
            double value = 0;
            // The helper's own message is replaced because it would not mention that * is allowed
            // too.
            if (std::string error = number(value, false); !error.empty())
                return fmt::format("{} must be a number of degrees or *, not {}", Describe(arg), v);
            angle = value;
            return {};
        }
        case Arg::Phase: {
            static constexpr std::array<std::pair<std::string_view, ScriptTouchPhase>, 4> phases{{
                {"began", ScriptTouchPhase::Began},
                {"moved", ScriptTouchPhase::Moved},
                {"stationary", ScriptTouchPhase::Stationary},
                {"ended", ScriptTouchPhase::Ended},
            }};
            for (const auto& [word, phase] : phases)
                if (!token.quoted && v == word) {
                    command.phase = phase;
                    return {};
                }
            return fmt::format("the touch phase must be began, moved, stationary or ended, not {}",
                               v);
        }
    }
    return "unknown argument";
}

ScriptError Error(int lineNumber, std::string_view message) {
    return ScriptError{lineNumber, fmt::format("line {}: {}", lineNumber, message)};
}

}  // namespace

// Yields a monostate for a line without tokens, an error for the first thing wrong, or a complete
// command. It keeps no state between calls, so the caller supplies the line number.
ParsedLine ParseScriptLine(std::string_view line, int lineNumber) {
    std::vector<Token> tokens;
    if (std::string error = Tokenize(line, tokens); !error.empty()) return Error(lineNumber, error);
    if (tokens.empty()) return std::monostate{};

    const Token& word = tokens.front();
    const Grammar* grammar = nullptr;
    // A quoted first word matches nothing, so "quit" in quotes is reported as an unknown command.
    for (const Grammar& candidate : Commands())
        if (!word.quoted && candidate.word == word.value) grammar = &candidate;
    if (!grammar) return Error(lineNumber, fmt::format("unknown command {}", word.value));

    // Views the tokens after the command word without copying them. The front token exists here
    // because an empty list has already returned.
    std::span<const Token> args(tokens.begin() + 1, tokens.end());
    // wait-until-text has two required arguments and one optional, so two or three pass and one or
    // four give the usage line. This bound also keeps the table lookups in the loop below in
    // range.
    if (args.size() < grammar->required.size() ||
        args.size() > grammar->required.size() + grammar->optional.size())
        return Error(lineNumber, fmt::format("expected: {}", Usage(*grammar)));

    ScriptCommand command;
    command.kind = grammar->kind;
    command.line = lineNumber;
    // Copied because the command outlives the caller's line. Trailing line breaks are dropped so
    // that quoting it in a message does not break the output.
    command.source = std::string(line);
    while (!command.source.empty() &&
           (command.source.back() == '\r' || command.source.back() == '\n'))
        command.source.pop_back();
    // Defaults go in before the arguments are stored, so a TIMEOUT or TOLERANCE in the script
    // overrides them. Without this step a wait without TIMEOUT would keep the field's initial 0
    // seconds.
    if (command.kind == CommandKind::WaitUntilActive ||
        command.kind == CommandKind::WaitUntilText || command.kind == CommandKind::WaitUntilScene ||
        command.kind == CommandKind::WaitUntilValue)
        command.seconds = kDefaultTimeoutSeconds;
    if (command.kind == CommandKind::ExpectAngle) command.tolerance = kDefaultAngleTolerance;

    for (std::size_t i = 0; i < args.size(); ++i) {
        // With three required arguments, as in wait-until-value, index 3 is the first optional
        // one, at position 0 of that list.
        Arg arg = i < grammar->required.size() ? grammar->required[i]
                                               : grammar->optional[i - grammar->required.size()];
        if (std::string error = Store(arg, args[i], command); !error.empty())
            return Error(lineNumber, error);
    }
    return command;
}

std::string CommandList() {
    std::string list;
    for (const Grammar& grammar : Commands()) list += "  " + Usage(grammar) + "\n";
    return list;
}

std::variant<std::vector<ScriptCommand>, ScriptError> ParseScript(std::string_view text) {
    std::vector<ScriptCommand> commands;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ParsedLine parsed = ParseScriptLine(line, ++lineNumber);
        if (auto* error = std::get_if<ScriptError>(&parsed)) return *error;
        if (auto* command = std::get_if<ScriptCommand>(&parsed))
            commands.push_back(std::move(*command));
    }
    return commands;
}

}  // namespace longshot::automation
