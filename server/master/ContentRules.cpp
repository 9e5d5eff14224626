/*
 * Turns a content bundle, a zip of JSON files, into the rules the master applies. The zip is read
 * into memory whole, checked, given its version, and only then parsed record by record. The first
 * problem ends the load with its text in `error`; the rules may then be partly filled, so callers
 * must look at `error` before using them.
 */
#include "master/ContentRules.h"

#include <map>
#include <memory>

#include <zip.h>

#include "bundle/BundlePacker.h"
#include "menu/content/BundleCheck.h"
#include "menu/content/ContentFiles.h"

namespace longshot::server {

namespace {

// zip_discard closes the archive without writing anything back, which suits one opened read-only.
struct ZipCloser {
    void operator()(zip_t* z) const { zip_discard(z); }
};

// Every entry of the zip, name to bytes.
std::string ReadZip(const std::filesystem::path& path, std::map<std::string, std::string>& files) {
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> archive(zip_open(path.c_str(), ZIP_RDONLY, &error));
    if (!archive)
        return path.string() + ": cannot open the bundle (libzip error " + std::to_string(error) +
               ")";
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        if (zip_stat_index(archive.get(), i, 0, &st) != 0) continue;
        zip_file_t* file = zip_fopen_index(archive.get(), i, 0);
        if (!file) return path.string() + ": cannot read entry " + st.name;
        // Sized to the unpacked length, so a read that gives fewer bytes is an error and no half
        // file reaches the parser.
        std::string bytes(st.size, '\0');
        const zip_int64_t got = zip_fread(file, bytes.data(), st.size);
        zip_fclose(file);
        if (got != static_cast<zip_int64_t>(st.size))
            return path.string() + ": short entry " + st.name;
        // Copies the name, which belongs to the archive and goes with it. Should a name occur
        // twice, emplace keeps the first.
        files.emplace(st.name, std::move(bytes));
    }
    return {};
}

// Finds `name` and parses it as a Record. `out` is assigned only on success; otherwise `error`
// says whether the file was absent or did not parse.
template <class Record>
bool ReadOne(const std::map<std::string, std::string>& files, const std::string& name, Record& out,
             std::string& error) {
    auto it = files.find(name);
    if (it == files.end()) {
        error = "the bundle has no " + name;
        return false;
    }
    auto result = ReadJson<Record>(it->second, name);
    if (!result) {
        error = result.error();
        return false;
    }
    out = std::move(result).value();
    return true;
}

}  // namespace

LoadedRules LoadContentRules(const std::filesystem::path& bundle) {
    LoadedRules loaded;
    std::map<std::string, std::string> files;
    if (std::string error = ReadZip(bundle, files); !error.empty()) {
        loaded.error = error;
        return loaded;
    }
    // A bundle the client could not use (one given with --bundle, not packed by the build) is a
    // start-up error rather than something a player finds.
    const std::map<std::string, std::string, std::less<>> texts(files.begin(), files.end());
    if (std::string problem = CheckBundle(texts); !problem.empty()) {
        loaded.error = bundle.string() + ": " + problem;
        return loaded;
    }
    std::vector<BundleFile> entries;
    // The bytes are copied rather than moved, because the records below are still parsed from
    // `files`.
    for (const auto& [name, bytes] : files) entries.push_back({name, bytes});
    loaded.bundleVersion = BundleVersion(std::move(entries));
    // An alias, so what ReadOne writes is already in the result when an early return leaves.
    std::string& error = loaded.error;
    ContentRules& r = loaded.rules;
    for (int t = 0; t < kGunTypes; ++t)
        for (int g = 0; g < kGunsPerType; ++g)
            if (!ReadOne(files, WeaponFileName(t, g), r.weapons[t][g], error)) return loaded;
    for (int c = 0; c < kCamouflages; ++c)
        if (!ReadOne(files, CamoFileName(c), r.camos[c], error)) return loaded;
    if (!ReadOne(files, std::string(kLevelKofBonusFile), r.leagues, error)) return loaded;
    if (!ReadOne(files, std::string(kPriceCrystalUsdFile), r.exchange, error)) return loaded;
    if (!ReadOne(files, std::string(kLevelXpFile), r.levels, error)) return loaded;
    // A levels file can parse and still list none, which would leave experience with no threshold
    // to be measured against.
    if (r.levels.LevelXP.empty()) error = std::string(kLevelXpFile) + ": no levels";
    return loaded;
}

}  // namespace longshot::server
