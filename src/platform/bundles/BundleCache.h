#pragma once
// The local cache of downloaded bundles, keyed by address and version, in one directory:
//   <dir>/<hash of the address>/address      the address itself, to tell hash collisions apart
//   <dir>/<hash of the address>/<version>.bundle
// Every file is written to a temporary name and renamed into place, so a reader sees a whole
// file or none. Only archives that opened are stored (BundleDownload checks before it stores).
// Safe to use from any thread; two writers of one entry leave one whole copy.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace longshot {

class BundleCache {
public:
    explicit BundleCache(std::filesystem::path directory);

    const std::filesystem::path& directory() const { return directory_; }

    // The bytes stored for this address at this version.
    std::optional<std::string> Load(std::string_view url, std::int32_t version) const;
    // Stores the bytes and removes the other versions of the same address. Empty on success,
    // else what went wrong.
    std::string Store(std::string_view url, std::int32_t version, std::string_view bytes) const;
    // Drops a stored version that turned out to be unreadable.
    void Remove(std::string_view url, std::int32_t version) const;

private:
    std::filesystem::path EntryDir(std::string_view url) const;

    std::filesystem::path directory_;
};

// The cache the game's download routine uses; the app points it at the data directory.
// Main thread only.
namespace Caching {

void SetCacheDirectory(std::filesystem::path directory);
// True once a directory is set and exists (created when set).
bool ready();
BundleCache defaultCache();

}  // namespace Caching
}  // namespace longshot
