#pragma once
// The table of settings that may stand in the TOML file and on the command line under the
// same name: "master-host" in the file is --master-host on the command line.
#include "platform/config/Config.h"

#include <climits>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace longshot {

struct Setting {
    using Field = std::variant<std::string Config::*, std::filesystem::path Config::*,
                               int Config::*, bool Config::*>;

    std::string_view name;  // the TOML key; the flag is "--" + name
    std::string_view help;
    Field field;
    // Limits: the number range of an int, the byte length of a string.
    long long minimum = 0;
    long long maximum = INT_MAX;
    // The only values a string may take; empty: any.
    std::span<const std::string_view> choices = {};
};

// The values of "ads-outcome".
inline constexpr std::string_view kAdsOutcomes[] = {"finished", "skipped", "failed", "unavailable"};

std::span<const Setting> Settings();

}  // namespace longshot
