#pragma once
// The local cache of downloaded bundles, keyed by address and version, in one directory:
//   <dir>/<hash of the address>/address      the address itself, to tell hash collisions apart
//   <dir>/<hash of the address>/<version>.bundle
// Every file is written to a temporary name and renamed into place, so a reader sees a whole
// file or none. Only archives that opened are stored (BundleDownload checks before it stores).
// Safe to use from any thread; two writers of one entry leave one whole copy. Nothing here throws:
// whatever the disk holds (a directory where a file belongs, a file that cannot be read) is a
// missing entry or an error text.
//
// A cache without a directory keeps nothing: Load finds nothing and Store stores nothing, so a
// run whose data directory cannot be used downloads its bundles and keeps them in memory.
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
    // else what went wrong. Whatever stood in the way of the file is removed first.
    std::string Store(std::string_view url, std::int32_t version, std::string_view bytes) const;
    // Drops a stored version that turned out to be unreadable: removed, or moved aside to a name
    // no reader asks for when it cannot be removed. Empty on success, else why it is still there.
    std::string Remove(std::string_view url, std::int32_t version) const;

    bool enabled() const { return !directory_.empty(); }

private:
    std::filesystem::path EntryDir(std::string_view url) const;

    std::filesystem::path directory_;
};

// The cache the game's download routine uses; the app points it at the data directory.
// Main thread only.
namespace Caching {

// Creates the directory when it is missing. One that cannot be created or written is logged once
// (a warning naming it) and the cache goes without it for this run.
void SetCacheDirectory(std::filesystem::path directory);
// True once a directory has been set, usable or not: the download never waits for a cache that
// cannot come.
bool ready();
// The cache in that directory; one that keeps nothing when the directory is unusable.
BundleCache defaultCache();

}  // namespace Caching
}  // namespace longshot
