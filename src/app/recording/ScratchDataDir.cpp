#include "app/recording/ScratchDataDir.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>

#include <fmt/format.h>

#include "platform/log/Log.h"

namespace longshot::recording {

std::optional<ScratchDataDir> ScratchDataDir::Make(std::string& error) {
    std::error_code ec;
    const std::filesystem::path temp = std::filesystem::temp_directory_path(ec);
    if (ec) {
        error = "no temporary directory for the replay's data: " + ec.message();
        return std::nullopt;
    }
    return Make(temp, error);
}

std::optional<ScratchDataDir> ScratchDataDir::Make(const std::filesystem::path& parent,
                                                   std::string& error) {
    // mkdtemp picks a name nobody holds and makes the directory 0700 in one step, so no other
    // user can slip a directory or a link of their own in under the name first.
    std::string name = (parent / "longshot-replay-XXXXXX").string();
    if (!::mkdtemp(name.data())) {
        error = fmt::format("cannot make the replay's data directory in {}: {}", parent.string(),
                            std::strerror(errno));
        return std::nullopt;
    }
    return ScratchDataDir(std::filesystem::path(name));
}

ScratchDataDir::ScratchDataDir(ScratchDataDir&& other) noexcept : path_(std::move(other.path_)) {
    other.path_.clear();
}

ScratchDataDir::~ScratchDataDir() {
    if (path_.empty()) return;
    // remove_all takes links away without following them: nothing outside the directory goes.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    if (ec) Debug::LogWarning("Replay: the data directory {} is left behind: {}", path_.string(), ec.message());
}

}  // namespace longshot::recording
