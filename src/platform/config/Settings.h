#pragma once
// The table of settings that may stand in the TOML file and on the command line under the
// same name: "master-host" in the file is --master-host on the command line.
#include "platform/config/Config.h"

#include <climits>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

namespace longshot {

struct Setting {
    // A field of Config, or (int*, std::string*, double*) a variable of a layer above the
    // platform that the layer registers with its row (CommandLine::AddSettings) and reads itself.
    using Field = std::variant<std::string Config::*, std::filesystem::path Config::*,
                               int Config::*, bool Config::*, int*, std::string*, double*>;

    std::string_view name;  // the TOML key; the flag is "--" + name
    std::string_view help;
    Field field;
    // Limits: the number range of an int or a double, the byte length of a string.
    long long minimum = 0;
    long long maximum = INT_MAX;
    // The only values a string may take; empty: any.
    std::span<const std::string_view> choices = {};
};

// The values of "ads-outcome".
inline constexpr std::string_view kAdsOutcomes[] = {"finished", "skipped", "failed", "unavailable"};

std::span<const Setting> Settings();

// The value a row's field names: in `config`, or the variable it points to.
template <class Field>
decltype(auto) SettingValue(Config& config, Field field) {
    if constexpr (std::is_pointer_v<Field>)
        return (*field);
    else
        return (config.*field);
}

}  // namespace longshot
