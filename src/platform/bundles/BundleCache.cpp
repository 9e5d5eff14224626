#include "platform/bundles/BundleCache.h"

#include "platform/log/Log.h"

#include <fmt/format.h>

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <functional>
#include <random>

namespace longshot {
namespace {

namespace fs = std::filesystem;

// FNV-1a: a stable name for an address; collisions are caught by the stored address.
std::uint64_t AddressHash(std::string_view url) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : url) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string VersionFile(std::int32_t version) {
    return fmt::format("{}.bundle", version);
}

// Only a regular file is read: a directory opens as a stream whose first read throws.
std::optional<std::string> ReadWhole(const fs::path& file) {
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return std::nullopt;
    try {
        std::ifstream in(file, std::ios::binary);
        if (!in) return std::nullopt;
        std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad()) return std::nullopt;
        return bytes;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::string RandomSuffix() {
    std::random_device random;
    return fmt::format("{:08x}{:08x}", random(), random());
}

// The directory's entries, without the iterator's throwing increment.
void ForEachEntry(const fs::path& directory, const std::function<void(const fs::path&)>& visit) {
    std::error_code ec;
    for (fs::directory_iterator it(directory, ec), end; !ec && it != end; it.increment(ec))
        visit(it->path());
}

// Removes whatever is at path (a file, or a directory with all it holds); when that fails, moves
// it aside under a name that is never read. Empty once nothing is left at path.
std::string Clear(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec))) return {};
    fs::remove_all(path, ec);
    if (!ec) return {};
    const fs::path aside =
        path.parent_path() / fmt::format(".{}.broken-{}", path.filename().string(), RandomSuffix());
    std::error_code moved;
    fs::rename(path, aside, moved);
    if (!moved) {
        Debug::LogWarning("Bundle cache: cannot remove {} ({}); moved it aside to {}",
                          path.string(), ec.message(), aside.string());
        return {};
    }
    return fmt::format("cannot remove {} ({}) nor move it aside ({})", path.string(), ec.message(),
                       moved.message());
}

// Why the directory cannot hold the cache; empty when it can.
std::string Unusable(const fs::path& directory) {
    std::error_code ec;
    fs::create_directories(directory, ec);
    if (ec) return "cannot create it: " + ec.message();
    if (!fs::is_directory(directory, ec)) return "it is not a directory";
    if (::access(directory.c_str(), W_OK | X_OK) != 0)
        return std::string("cannot write in it: ") + std::strerror(errno);
    return {};
}

// Writes beside the target under a name no other writer picks, then renames over it.
std::string WriteAtomically(const fs::path& target, std::string_view bytes) {
    const fs::path temp = target.parent_path() /
                          fmt::format(".{}.{}.tmp", target.filename().string(), RandomSuffix());
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), std::streamsize(bytes.size()));
        out.flush();
        if (!out) {
            std::error_code ignored;
            fs::remove(temp, ignored);
            return "cannot write " + temp.string();
        }
    }
    std::error_code ec;
    fs::rename(temp, target, ec);
    if (ec) {
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot rename into " + target.string() + ": " + ec.message();
    }
    return {};
}

struct DefaultCache {
    fs::path directory;  // as set, usable or not
    bool set = false;
    bool usable = false;
};

DefaultCache& Default() {
    static DefaultCache cache;
    return cache;
}

}  // namespace

BundleCache::BundleCache(fs::path directory) : directory_(std::move(directory)) {}

fs::path BundleCache::EntryDir(std::string_view url) const {
    return directory_ / fmt::format("{:016x}", AddressHash(url));
}

std::optional<std::string> BundleCache::Load(std::string_view url, std::int32_t version) const {
    if (!enabled()) return std::nullopt;
    const fs::path entry = EntryDir(url);
    const auto address = ReadWhole(entry / "address");
    if (!address || *address != url) return std::nullopt;
    return ReadWhole(entry / VersionFile(version));
}

std::string BundleCache::Store(std::string_view url, std::int32_t version,
                               std::string_view bytes) const {
    if (!enabled()) return {};
    const fs::path entry = EntryDir(url);
    std::error_code ec;
    // A file where the address's folder belongs would refuse every later store: clear it.
    if (fs::exists(fs::symlink_status(entry, ec)) && !fs::is_directory(entry, ec))
        if (std::string error = Clear(entry); !error.empty()) return error;
    fs::create_directories(entry, ec);
    if (ec) return "cannot create " + entry.string() + ": " + ec.message();
    // The address first: a version file is only ever read beside the address it belongs to.
    const auto address = ReadWhole(entry / "address");
    if (!address || *address != url) {
        // Another address with the same hash had this entry: its versions go with it.
        ForEachEntry(entry, [](const fs::path& path) {
            if (path.extension() == ".bundle") Clear(path);
        });
        if (std::string error = Clear(entry / "address"); !error.empty()) return error;
        if (std::string error = WriteAtomically(entry / "address", url); !error.empty())
            return error;
    }
    const std::string keep = VersionFile(version);
    // A directory (or anything but a file) in the way would make the rename fail for ever.
    if (std::error_code kind;
        fs::exists(entry / keep, kind) && !fs::is_regular_file(entry / keep, kind))
        if (std::string error = Clear(entry / keep); !error.empty()) return error;
    if (std::string error = WriteAtomically(entry / keep, bytes); !error.empty()) return error;
    // Older versions of this address are never asked for again.
    ForEachEntry(entry, [&keep](const fs::path& path) {
        if (path.extension() == ".bundle" && path.filename() != keep) Clear(path);
    });
    return {};
}

std::string BundleCache::Remove(std::string_view url, std::int32_t version) const {
    if (!enabled()) return {};
    return Clear(EntryDir(url) / VersionFile(version));
}

namespace Caching {

void SetCacheDirectory(fs::path directory) {
    DefaultCache& cache = Default();
    cache.set = !directory.empty();
    cache.usable = false;
    if (cache.set) {
        if (std::string why = Unusable(directory); !why.empty())
            Debug::LogWarning(
                "Bundle cache: cannot use {} ({}); bundles are downloaded and kept in memory for "
                "this run",
                directory.string(), why);
        else
            cache.usable = true;
    }
    cache.directory = std::move(directory);
}

bool ready() {
    return Default().set;
}

BundleCache defaultCache() {
    const DefaultCache& cache = Default();
    return BundleCache(cache.usable ? cache.directory : fs::path());
}

}  // namespace Caching
}  // namespace longshot
