#include "platform/bundles/BundleCache.h"

#include "platform/log/Log.h"

#include <fmt/format.h>

#include <fstream>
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

std::optional<std::string> ReadWhole(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) return std::nullopt;
    return bytes;
}

// Writes beside the target under a name no other writer picks, then renames over it.
std::string WriteAtomically(const fs::path& target, std::string_view bytes) {
    std::random_device random;
    const fs::path temp =
        target.parent_path() /
        fmt::format(".{}.{:08x}{:08x}.tmp", target.filename().string(), random(), random());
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

fs::path& DefaultDirectory() {
    static fs::path directory;
    return directory;
}

}  // namespace

BundleCache::BundleCache(fs::path directory) : directory_(std::move(directory)) {}

fs::path BundleCache::EntryDir(std::string_view url) const {
    return directory_ / fmt::format("{:016x}", AddressHash(url));
}

std::optional<std::string> BundleCache::Load(std::string_view url, std::int32_t version) const {
    const fs::path entry = EntryDir(url);
    const auto address = ReadWhole(entry / "address");
    if (!address || *address != url) return std::nullopt;
    return ReadWhole(entry / VersionFile(version));
}

std::string BundleCache::Store(std::string_view url, std::int32_t version,
                               std::string_view bytes) const {
    const fs::path entry = EntryDir(url);
    std::error_code ec;
    fs::create_directories(entry, ec);
    if (ec) return "cannot create " + entry.string() + ": " + ec.message();
    // The address first: a version file is only ever read beside the address it belongs to.
    const auto address = ReadWhole(entry / "address");
    if (!address || *address != url) {
        // Another address with the same hash had this entry: its versions go with it.
        for (const auto& file : fs::directory_iterator(entry, ec))
            if (file.path().extension() == ".bundle") fs::remove(file.path(), ec);
        if (std::string error = WriteAtomically(entry / "address", url); !error.empty())
            return error;
    }
    const std::string keep = VersionFile(version);
    if (std::string error = WriteAtomically(entry / keep, bytes); !error.empty()) return error;
    // Older versions of this address are never asked for again.
    for (const auto& file : fs::directory_iterator(entry, ec)) {
        const fs::path& path = file.path();
        if (path.extension() == ".bundle" && path.filename() != keep) {
            std::error_code ignored;
            fs::remove(path, ignored);
        }
    }
    return {};
}

void BundleCache::Remove(std::string_view url, std::int32_t version) const {
    std::error_code ignored;
    fs::remove(EntryDir(url) / VersionFile(version), ignored);
}

namespace Caching {

void SetCacheDirectory(fs::path directory) {
    std::error_code ec;
    if (!directory.empty()) fs::create_directories(directory, ec);
    if (ec) Debug::LogError("Bundle cache: cannot create {}: {}", directory.string(), ec.message());
    DefaultDirectory() = std::move(directory);
}

bool ready() {
    std::error_code ec;
    return !DefaultDirectory().empty() && fs::is_directory(DefaultDirectory(), ec);
}

BundleCache defaultCache() {
    return BundleCache(DefaultDirectory());
}

}  // namespace Caching
}  // namespace longshot
