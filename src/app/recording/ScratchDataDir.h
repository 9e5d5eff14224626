#pragma once
// The data directory of a replay: made fresh and private, and removed with everything in it
// when the replay ends, however it ends, so a replay never writes the player's settings, log or
// content cache. Point the app's data directory here before the log and the settings open, and
// close both before this goes.
#include <filesystem>
#include <optional>
#include <string>

namespace longshot::recording {

class ScratchDataDir {
public:
    // A new directory "longshot-replay-XXXXXX" (a name no one else holds) under `parent`, or
    // under the system's temporary directory ($TMPDIR, else /tmp); only we may enter it. Nothing,
    // with `error` naming the place, when it cannot be made.
    static std::optional<ScratchDataDir> Make(std::string& error);
    static std::optional<ScratchDataDir> Make(const std::filesystem::path& parent, std::string& error);

    // Removes the directory and everything in it.
    ~ScratchDataDir();
    ScratchDataDir(ScratchDataDir&& other) noexcept;
    ScratchDataDir& operator=(ScratchDataDir&&) = delete;
    ScratchDataDir(const ScratchDataDir&) = delete;
    ScratchDataDir& operator=(const ScratchDataDir&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    explicit ScratchDataDir(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;  // empty once moved from
};

}  // namespace longshot::recording
