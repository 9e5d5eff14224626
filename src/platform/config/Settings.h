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
};

std::span<const Setting> Settings();

}  // namespace longshot
