/*
 * Opens zip archives through libzip, from memory or from disk, and reads whole entries out of
 * them. FromMemory and FromFile both ask for the consistency check; when it refuses an archive for
 * a repeated name, they open it once more without the check, just so that OpenError can say which
 * name it was. A successful open hands the libzip handle to a ZipArchive, whose destructor
 * discards it. Lookups compare the raw bytes of names.
 */
#include "platform/bundles/ZipArchive.h"

#include <zip.h>

#include <set>

namespace longshot {
namespace {

// The text belongs to the error object, so it is copied before zip_error_fini releases it; the
// error is used up afterwards.
std::string ErrorText(zip_error_t& error) {
    std::string text = zip_error_strerror(&error);
    zip_error_fini(&error);
    return text;
}

// Opened without the consistency check (which refuses the archive without saying which name it
// met twice), the first name that comes again; empty when none does.
std::string RepeatedName(zip_t* archive) {
    std::set<std::string, std::less<>> seen;
    std::string repeated;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // emplace reports false for a name already in the set, so entries a, b, b, a yield "b" and the
    // loop stops there.
    for (zip_int64_t i = 0; i < count && repeated.empty(); ++i)
        if (const char* name = zip_get_name(archive, zip_uint64_t(i), ZIP_FL_ENC_RAW))
            if (!seen.emplace(name).second) repeated = name;
    // The handle is consumed here, so the caller must not use or discard it again.
    zip_discard(archive);
    return repeated;
}

// libzip's reason, and the entry when it is a name met twice.
std::string OpenError(int code, zip_t* uncheckedArchive) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = ErrorText(error);
    if (uncheckedArchive)
        if (std::string name = RepeatedName(uncheckedArchive); !name.empty())
            text += ": two entries named " + name;
    return text;
}

}  // namespace

ZipArchive::ZipArchive(zip* archive, std::string bytes)
    : archive_(archive), bytes_(std::move(bytes)) {}

// Discards without writing, and runs before bytes_ is destroyed, which the handle of a memory
// archive still points into. After a failed FromMemory archive_ is null, which zip_discard
// accepts.
ZipArchive::~ZipArchive() {
    zip_discard(archive_);
}

ZipArchive::Opened ZipArchive::FromMemory(std::string bytes) {
    zip_error_t error;
    zip_error_init(&error);
    // libzip reads the buffer in place, so the archive owns it; freep 0: we free it ourselves.
    std::unique_ptr<ZipArchive> holder(new ZipArchive(nullptr, std::move(bytes)));
    // The address is taken only once the bytes sit in the heap object: moving a short string would
    // relocate its characters, while moving holder leaves them in place.
    zip_source_t* source =
        zip_source_buffer_create(holder->bytes_.data(), holder->bytes_.size(), 0, &error);
    if (!source) return {nullptr, ErrorText(error)};
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!archive) {
        // A failed open leaves the source with us, while a successful one hands it to the archive,
        // so it is freed on this path alone.
        zip_source_free(source);
        // Saved before the error is cleared and reused by the second open.
        const int code = zip_error_code_zip(&error);
        zip_error_fini(&error);
        zip_t* unchecked = nullptr;
        if (code == ZIP_ER_EXISTS) {
            zip_error_init(&error);
            if (zip_source_t* again = zip_source_buffer_create(
                    holder->bytes_.data(), holder->bytes_.size(), 0, &error)) {
                unchecked = zip_open_from_source(again, ZIP_RDONLY, &error);
                if (!unchecked) zip_source_free(again);
            }
            zip_error_fini(&error);
        }
        // holder still lives while OpenError reads the unchecked archive, whose source points into
        // its bytes.
        return {nullptr, OpenError(code, unchecked)};
    }
    zip_error_fini(&error);
    holder->archive_ = archive;
    return {std::move(holder), {}};
}

ZipArchive::Opened ZipArchive::FromFile(const std::filesystem::path& file) {
    int code = 0;
    zip_t* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
    if (!archive) {
        int ignored = 0;
        zip_t* unchecked = code == ZIP_ER_EXISTS ? zip_open(file.c_str(), ZIP_RDONLY, &ignored) : nullptr;
        return {nullptr, OpenError(code, unchecked)};
    }
    return {std::unique_ptr<ZipArchive>(new ZipArchive(archive, {})), {}};
}

std::optional<std::string> ZipArchive::Read(std::string_view name) const {
    // A NUL would cut the name short and find another entry.
    if (name.empty() || name.find('\0') != std::string_view::npos) return std::nullopt;
    const std::string exact(name);
    const zip_int64_t index = zip_name_locate(archive_, exact.c_str(), ZIP_FL_ENC_RAW);
    if (index < 0) return std::nullopt;
    zip_stat_t stat;
    zip_stat_init(&stat);
    // The size is the archive's own claim, so it is checked before that much memory is allocated;
    // exactly maxEntryBytes still passes.
    if (zip_stat_index(archive_, zip_uint64_t(index), 0, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE) || stat.size > maxEntryBytes)
        return std::nullopt;
    if (exact.back() == '/') return std::nullopt;  // a directory entry holds no text
    zip_file_t* file = zip_fopen_index(archive_, zip_uint64_t(index), 0);
    if (!file) return std::nullopt;
    std::string text(stat.size, '\0');
    const zip_int64_t read = zip_fread(file, text.data(), text.size());
    zip_fclose(file);
    // A short read is a failure, never a truncated text. An entry of size 0 gives an empty string,
    // which differs from nullopt.
    if (read < 0 || zip_uint64_t(read) != stat.size) return std::nullopt;
    return text;
}

bool ZipArchive::Contains(std::string_view name) const {
    if (name.empty() || name.find('\0') != std::string_view::npos) return false;
    return zip_name_locate(archive_, std::string(name).c_str(), ZIP_FL_ENC_RAW) >= 0;
}

std::size_t ZipArchive::entryCount() const {
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    return count < 0 ? 0 : std::size_t(count);
}

std::vector<std::string> ZipArchive::EntryNames() const {
    std::vector<std::string> names;
    const zip_int64_t count = zip_get_num_entries(archive_, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive_, zip_uint64_t(i), ZIP_FL_ENC_RAW)) names.emplace_back(name);
    return names;
}

}  // namespace longshot
