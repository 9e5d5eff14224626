#pragma once
// Reads the TOML configuration file into a Config.
#include "platform/config/Config.h"
#include "platform/config/Settings.h"

#include <filesystem>
#include <span>
#include <string>

namespace longshot {

// Applies every key of the file over config. Returns an error naming the file, the line and
// the key ("longshot.toml:3: unknown key \"mastr-host\""); empty when the file was good.
// On error config may hold some of the file's values. Relative paths are taken from the
// file's directory.
// A key that is one of commandLineOnly (flag names without the dashes) is refused with a message
// saying it is a flag of the command line only.
// `more` are the rows a layer above added (CommandLine::AddSettings); their values go to the
// variables they point to.
std::string ReadConfigFile(const std::filesystem::path& file, Config& config,
                           std::span<const std::string> commandLineOnly = {},
                           std::span<const Setting> more = {});

}  // namespace longshot
