#pragma once
// Packs content/weaponsettings into the bundle the content server serves: a zip with the files at
// its root, written so that the same files always give the same bytes, and a 16-bit version made
// from the files alone.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace longshot {

struct BundleFile {
    std::string name;   // a plain file name: the entry at the zip's root
    std::string bytes;
};

// The regular files of `dir` (not below it, no hidden ones), sorted by name. Empty `error` on success.
struct CollectedFiles {
    std::vector<BundleFile> files;
    std::string error;
};
CollectedFiles CollectBundleFiles(const std::filesystem::path& dir);

// A hash of the sorted names and bytes folded to 16 bits; never 0, which clients read as "none".
std::uint16_t BundleVersion(std::vector<BundleFile> files);

// Writes the zip: entries sorted by name, deflated, with one fixed time and fixed attributes.
// Replaces `out` only once the whole archive is written. Empty on success, else the error.
std::string WriteBundleZip(std::vector<BundleFile> files, const std::filesystem::path& out);

}  // namespace longshot
