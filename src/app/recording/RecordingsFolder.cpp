/*
 * Names, lists and prunes recording files. The timestamp in a name runs from year to second in
 * fixed-width digits, so sorting names sorts by local start time; ListRecordings relies on that,
 * and KeepMostRecent relies on its order.
 */
#include "app/recording/RecordingsFolder.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <system_error>

#include "app/recording/Recording.h"
#include "platform/log/Log.h"

namespace longshot::recording {

std::filesystem::path RecordingsDir(const std::filesystem::path& dataDir) {
    return dataDir / "recordings";
}

std::filesystem::path NewRecordingPath(const std::filesystem::path& dir) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    // A number after the time, so that two battles begun in one second still sort in order.
    for (int n = 1;; ++n) {
        // Only tests that the name is free; the file is not created here.
        std::filesystem::path path = dir / fmt::format("battle-{}-{:02}{}", stamp, n, kFileExtension);
        if (!std::filesystem::exists(path)) return path;
    }
}

std::vector<std::filesystem::path> ListRecordings(const std::filesystem::path& dir) {
    std::vector<std::filesystem::path> found;
    std::error_code ec;
    // With `ec`, a directory that cannot be opened yields an empty list instead of an exception.
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        if (entry.is_regular_file(ec) && entry.path().extension() == kFileExtension)
            found.push_back(entry.path());
    }
    std::sort(found.begin(), found.end());
    return found;
}

void KeepMostRecent(const std::filesystem::path& dir, std::size_t keep) {
    const std::vector<std::filesystem::path> found = ListRecordings(dir);
    if (found.size() <= keep) return;
    // The oldest come first: with 23 files and `keep` 20, indexes 0 to 2 are removed. A failed
    // removal is logged and the rest still go on.
    for (std::size_t i = 0; i + keep < found.size(); ++i) {
        std::error_code ec;
        std::filesystem::remove(found[i], ec);
        if (ec) Debug::LogWarning("Recording: {} not removed: {}", found[i].string(), ec.message());
    }
}

}  // namespace longshot::recording
