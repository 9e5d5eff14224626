#include "bundle/BundlePacker.h"

#include <algorithm>
#include <ctime>
#include <fstream>
#include <sstream>

#include <zip.h>

namespace longshot {

namespace {

void SortByName(std::vector<BundleFile>& files) {
    std::sort(files.begin(), files.end(), [](const BundleFile& a, const BundleFile& b) { return a.name < b.name; });
}

std::string ZipError(zip_t* archive) { return zip_error_strerror(zip_get_error(archive)); }

// libzip turns the time into the zip's local date and time; going through mktime gives the same
// fields, 2000-01-01 00:00:00, in every time zone.
std::time_t FixedEntryTime() {
    std::tm fields{};
    fields.tm_year = 2000 - 1900;
    fields.tm_mon = 0;
    fields.tm_mday = 1;
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

}  // namespace

CollectedFiles CollectBundleFiles(const std::filesystem::path& dir) {
    CollectedFiles result;
    std::error_code ec;
    std::filesystem::directory_iterator it(dir, ec);
    if (ec) {
        result.error = dir.string() + ": " + ec.message();
        return result;
    }
    for (const auto& entry : it) {
        const std::string name = entry.path().filename().string();
        if (name.empty() || name.front() == '.' || !entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        if (!in) {
            result.error = entry.path().string() + ": cannot be read";
            return result;
        }
        result.files.push_back({name, std::move(bytes).str()});
    }
    SortByName(result.files);
    return result;
}

std::uint16_t BundleVersion(std::vector<BundleFile> files) {
    SortByName(files);
    // FNV-1a, 64 bits; each name ends with a 0 and each content is preceded by its length, so
    // moving bytes between a name and its content, or between files, changes the hash.
    std::uint64_t hash = 0xcbf29ce484222325ull;
    auto add = [&hash](unsigned char byte) {
        hash ^= byte;
        hash *= 0x100000001b3ull;
    };
    for (const BundleFile& file : files) {
        for (char c : file.name) add(static_cast<unsigned char>(c));
        add(0);
        const std::uint64_t size = file.bytes.size();
        for (int i = 0; i < 8; ++i) add(static_cast<unsigned char>(size >> (8 * i)));
        for (char c : file.bytes) add(static_cast<unsigned char>(c));
    }
    std::uint64_t folded = hash ^ (hash >> 32);
    folded ^= folded >> 16;
    const auto version = static_cast<std::uint16_t>(folded & 0xFFFF);
    return version == 0 ? 1 : version;
}

std::string WriteBundleZip(std::vector<BundleFile> files, const std::filesystem::path& out) {
    SortByName(files);
    int code = 0;
    // libzip writes to a temporary file beside `out` and renames it over `out` in zip_close.
    zip_t* archive = zip_open(out.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        std::string text = out.string() + ": " + zip_error_strerror(&error);
        zip_error_fini(&error);
        return text;
    }
    const std::time_t entryTime = FixedEntryTime();
    for (const BundleFile& file : files) {
        // The buffers stay alive in `files` until zip_close has read them.
        zip_source_t* source = zip_source_buffer(archive, file.bytes.data(), file.bytes.size(), 0);
        const zip_int64_t index =
            source ? zip_file_add(archive, file.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            if (source) zip_source_free(source);
            std::string text = file.name + ": " + ZipError(archive);
            zip_discard(archive);
            return text;
        }
        const auto entry = static_cast<zip_uint64_t>(index);
        if (zip_set_file_compression(archive, entry, ZIP_CM_DEFLATE, 9) != 0 ||
            zip_file_set_mtime(archive, entry, entryTime, 0) != 0 ||
            zip_file_set_external_attributes(archive, entry, 0, ZIP_OPSYS_UNIX, 0100644u << 16) != 0) {
            std::string text = file.name + ": " + ZipError(archive);
            zip_discard(archive);
            return text;
        }
    }
    if (zip_close(archive) != 0) {
        std::string text = out.string() + ": " + ZipError(archive);
        zip_discard(archive);
        return text;
    }
    return {};
}

}  // namespace longshot
