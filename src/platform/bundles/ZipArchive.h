#pragma once
// A read-only zip archive over libzip, opened from bytes in memory or from a file. Entries are
// read into memory by their exact name and never extracted to disk. One archive is used by one
// thread at a time (libzip keeps no locks); different archives may live on different threads.
#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct zip;

namespace longshot {

class ZipArchive {
public:
    // The largest entry we read: far above any text the bundle holds, low enough that a bad
    // archive cannot claim gigabytes of memory.
    static constexpr std::size_t maxEntryBytes = 64u << 20;

    struct Opened;  // an archive or the reason there is none

    // The archive keeps its own copy of the bytes. Both check the archive's consistency, which
    // refuses one naming two entries alike (files are found by name).
    static Opened FromMemory(std::string bytes);
    static Opened FromFile(const std::filesystem::path& file);

    ~ZipArchive();
    ZipArchive(const ZipArchive&) = delete;
    ZipArchive& operator=(const ZipArchive&) = delete;

    // The whole entry `name` (compared exactly, case included); nothing when there is no such
    // file entry, it is too large, or it cannot be read.
    std::optional<std::string> Read(std::string_view name) const;
    std::size_t entryCount() const;
    // Every entry's name, in the archive's order.
    std::vector<std::string> EntryNames() const;
    bool Contains(std::string_view name) const;

private:
    ZipArchive(zip* archive, std::string bytes);

    zip* archive_;
    std::string bytes_;  // the buffer a memory archive reads from; empty for a file
};

struct ZipArchive::Opened {
    std::unique_ptr<ZipArchive> archive;
    std::string error;  // libzip's reason when archive is null
};

}  // namespace longshot
