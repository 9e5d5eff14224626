/*
 * Parses a TOML file and writes its values into a Config, or into the variables that extra rows
 * point to. ReadConfigFile first turns away what cannot be parsed, then matches each top-level key
 * to a row by name and hands the value to Apply, which checks type, range, length and choices
 * before it stores anything. Apply returns only the tail of a message, and ReadConfigFile puts the
 * file, line and key in front. A syntax error stops the read before config is touched, while a bad
 * key or value does not stop the keys after it.
 */
#include "platform/config/ConfigFile.h"

#include "platform/config/Settings.h"

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <toml++/toml.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <optional>
#include <system_error>

namespace longshot {
namespace {

// Supplies the words after "found" in Apply's messages, article included: a [master-host] section
// where text belongs gives "must be a string, found a table".
std::string_view Described(toml::node_type type) {
    switch (type) {
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "an integer";
        case toml::node_type::floating_point:
            return "a floating-point number";
        case toml::node_type::boolean:
            return "a boolean";
        case toml::node_type::date:
            return "a date";
        case toml::node_type::time:
            return "a time";
        case toml::node_type::date_time:
            return "a date-time";
        case toml::node_type::table:
            return "a table";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::none:
            break;
    }
    return "nothing";
}

// The key a malformed line was assigning, when the text before its '=' looks like one.
std::string KeyOnLine(const std::filesystem::path& file, std::size_t lineNumber) {
    // The file is read again from the start because the parse error carries a position but no key.
    // Lines count from 1, as in the error, and a file with fewer lines falls through to the empty
    // result.
    std::ifstream in(file);
    std::string line;
    for (std::size_t n = 1; n <= lineNumber && std::getline(in, line); ++n) {
        if (n != lineNumber) continue;
        const auto equals = line.find('=');
        if (equals == std::string::npos) return {};
        std::string key = line.substr(0, equals);
        const auto first = key.find_first_not_of(" \t");
        const auto last = key.find_last_not_of(" \t");
        // With nothing but blanks before the '=', first is npos and substr would throw
        // std::out_of_range.
        if (first == std::string::npos) return {};
        return key.substr(first, last - first + 1);
    }
    return {};
}

// The visit picks the code by the type of the variable behind the row, so an int of Config and a
// plain int* take the same branch. The target is assigned only after the checks pass, so a refused
// value leaves the earlier one standing.
std::string Apply(const std::filesystem::path& file, const Setting& setting, const toml::node& node,
                  Config& config) {
    return std::visit(
        [&](auto member) -> std::string {
            auto& target = SettingValue(config, member);
            using Value = std::remove_reference_t<decltype(target)>;
            if constexpr (std::is_same_v<Value, int>) {
                const auto* number = node.as_integer();
                if (!number)
                    return fmt::format("must be an integer, found {}", Described(node.type()));
                // Compared at full width before the cast to int: 4294967297 would narrow to 1 and
                // slip through a range of 1 to 16384.
                const long long value = number->get();
                if (value < setting.minimum || value > setting.maximum)
                    return fmt::format("must be between {} and {}, found {}", setting.minimum,
                                       setting.maximum, value);
                target = static_cast<int>(value);
            } else if constexpr (std::is_same_v<Value, double>) {
                // A whole number stands for itself: "bot-skill = 1" means 1.0.
                std::optional<double> value;
                if (const auto* decimal = node.as_floating_point()) value = decimal->get();
                if (const auto* number = node.as_integer())
                    value = static_cast<double>(number->get());
                if (!value)
                    return fmt::format("must be a number, found {}", Described(node.type()));
                // Written as "not inside" rather than "outside" because TOML allows nan, which
                // compares false with everything: this form refuses it, while "below or above"
                // would let it in.
                if (!(*value >= static_cast<double>(setting.minimum) &&
                      *value <= static_cast<double>(setting.maximum)))
                    return fmt::format("must be between {} and {}, found {}", setting.minimum,
                                       setting.maximum, *value);
                target = *value;
            } else if constexpr (std::is_same_v<Value, bool>) {
                const auto* flag = node.as_boolean();
                if (!flag)
                    return fmt::format("must be a boolean, found {}", Described(node.type()));
                target = flag->get();
            } else {
                const auto* text = node.as_string();
                if (!text) return fmt::format("must be a string, found {}", Described(node.type()));
                // Counts bytes, not letters: a Cyrillic letter takes two in UTF-8, so 118 of them
                // make 236 bytes and exceed a limit of 235.
                if (static_cast<long long>(text->get().size()) > setting.maximum)
                    return fmt::format("must be at most {} bytes long", setting.maximum);
                // The match is exact, case included: "Finished" is refused where the choice is
                // "finished".
                if (!setting.choices.empty() &&
                    std::find(setting.choices.begin(), setting.choices.end(), text->get()) ==
                        setting.choices.end())
                    return fmt::format("must be one of {}, found \"{}\"",
                                       fmt::join(setting.choices, "|"), text->get());
                // The / operator drops its left side when the right is absolute. For
                // /home/a/longshot.toml, "data" becomes /home/a/data, while "/srv/data" stays as
                // it is.
                if constexpr (std::is_same_v<Value, std::filesystem::path>) {
                    // Our decision: a relative path in the file means beside the file, as a
                    // player who moves the file with its data would expect.
                    target = file.parent_path() / std::filesystem::path(text->get());
                } else {
                    target = text->get();
                }
            }
            return {};
        },
        setting.field);
}

}  // namespace

std::string ReadConfigFile(const std::filesystem::path& file, Config& config,
                           std::span<const std::string> commandLineOnly,
                           std::span<const Setting> more) {
    const std::string name = file.string();
    // A directory opens as a stream and parses as an empty table: it would pass for a file with
    // no settings in it.
    if (std::error_code ec; std::filesystem::is_directory(file, ec))
        return fmt::format("{}: is a directory, not a configuration file", name);
    {
        // A file that cannot be opened has no line or column to show, so it gets its own message
        // before the parser runs. The inner scope closes the probe before the parser opens the
        // file.
        std::ifstream probe(file);
        if (!probe) return fmt::format("{}: cannot read the configuration file", name);
    }
    toml::table table;
    try {
        table = toml::parse_file(name);
    } catch (const toml::parse_error& error) {
        const auto& where = error.source().begin;
        const std::string key = KeyOnLine(file, where.line);
        const std::string keyText =
            key.empty() ? std::string() : fmt::format(" at key \"{}\"", key);
        return fmt::format("{}:{}:{}: malformed TOML{}: {}", name, where.line, where.column,
                           keyText, error.description());
    }

    // The table is ordered by key; report the fault that comes first in the file.
    std::string firstError;
    // Larger than a real line number, so the first fault found is taken whatever its line.
    std::size_t firstLine = SIZE_MAX;
    for (const auto& [key, node] : table) {
        const std::string_view keyName = key.str();
        // Both tables are searched to the end and the last match wins, so a row in `more` takes
        // precedence over a built-in row of the same name.
        const Setting* setting = nullptr;
        for (std::span<const Setting> rows : {Settings(), more})
            for (const Setting& candidate : rows)
                if (candidate.name == keyName) setting = &candidate;
        std::string error;
        std::size_t line = key.source().begin.line;
        const bool flagOnly = std::find(commandLineOnly.begin(), commandLineOnly.end(), keyName) !=
                              commandLineOnly.end();
        // Reached only when no row matched, so a name that is both a setting and a listed flag is
        // applied as a setting.
        if (!setting && flagOnly) {
            error = fmt::format(
                "{}:{}: \"{}\" is not a setting: --{} is given on the command line only", name,
                line, keyName, keyName);
        } else if (!setting) {
            error = fmt::format("{}:{}: unknown key \"{}\" (longshot --help lists the settings)",
                                name, line, keyName);
        } else if (std::string fault = Apply(file, *setting, node, config); !fault.empty()) {
            // The fault lies in the value, so its own position replaces the key's, both in the
            // message and in the comparison below.
            line = node.source().begin.line;
            error = fmt::format("{}:{}: key \"{}\" {}", name, line, keyName, fault);
        }
        if (!error.empty() && line < firstLine) {
            firstLine = line;
            firstError = std::move(error);
        }
    }
    return firstError;
}

}  // namespace longshot
