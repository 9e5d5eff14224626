/*
 * Works out where the configuration file and the data live by default. Each lookup tries an
 * absolute XDG variable, then HOME, then the account's record, then the working directory.
 * Variables are read through the Environment function passed in, so a caller can supply values
 * other than the process's own.
 */
#include "platform/config/Environment.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

namespace longshot {
namespace {

// Relative values are ignored, as the XDG base-directory rules ask.
std::optional<std::filesystem::path> AbsoluteVariable(const Environment& environment,
                                                      const char* name) {
    std::optional<std::string> value = environment(name);
    if (!value || value->empty() || !std::filesystem::path(*value).is_absolute())
        return std::nullopt;
    return std::filesystem::path(*value);
}

std::filesystem::path HomeDir(const Environment& environment) {
    if (auto home = AbsoluteVariable(environment, "HOME")) return *home;
    // No HOME (some service managers): the account's home directory.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // getpwuid_r returns 0 even when no account matches and then leaves found null, so both are
    // tested. pw_dir points into buffer; the returned path copies it before buffer is freed.
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found &&
        found->pw_dir)
        return found->pw_dir;
    std::error_code ec;
    // This overload reports failure through ec instead of throwing, and the path is then empty.
    return std::filesystem::current_path(ec);
}

std::filesystem::path BaseDir(const Environment& environment, const char* variable,
                              const char* homeRelative) {
    if (auto base = AbsoluteVariable(environment, variable)) return *base;
    // With HOME=/home/player and no XDG_DATA_HOME, DefaultDataDir gets /home/player/.local/share
    // here and appends longshot.
    return HomeDir(environment) / homeRelative;
}

}  // namespace

Environment ProcessEnvironment() {
    return [](const char* name) -> std::optional<std::string> {
        const char* value = std::getenv(name);
        if (!value) return std::nullopt;
        // Copied, because a later change to the environment may invalidate getenv's pointer.
        return std::string(value);
    };
}

std::filesystem::path DefaultDataDir(const Environment& environment) {
    return BaseDir(environment, "XDG_DATA_HOME", ".local/share") / "longshot";
}

std::filesystem::path DefaultConfigFile(const Environment& environment) {
    return BaseDir(environment, "XDG_CONFIG_HOME", ".config") / "longshot" / "longshot.toml";
}

}  // namespace longshot
