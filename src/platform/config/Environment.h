#pragma once
// Where the client looks for its files, from the environment. The environment is passed in
// so that tests can give their own.
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace longshot {

// Reads one environment variable; nullopt when it is unset.
using Environment = std::function<std::optional<std::string>(const char* name)>;

Environment ProcessEnvironment();

// $XDG_DATA_HOME/longshot, else $HOME/.local/share/longshot.
std::filesystem::path DefaultDataDir(const Environment& environment);
// $XDG_CONFIG_HOME/longshot/longshot.toml, else $HOME/.config/longshot/longshot.toml.
std::filesystem::path DefaultConfigFile(const Environment& environment);

}  // namespace longshot
