/*
 * Keeps integer settings in one process-wide store: reads come from memory, and the file is
 * written only by a save. A write changes `values` at once and notes the difference in `pending`,
 * which SaveLocked hands to PrefsFile as a single commit. The public methods hold the store's
 * mutex for their whole run, and the helpers named Locked rely on that.
 */
#include "platform/prefs/PlayerPrefs.h"

#include "platform/log/Log.h"
#include "platform/prefs/PrefsFile.h"

#include <map>
#include <mutex>
#include <optional>
#include <string>

namespace longshot {
namespace {

constexpr const char* kFileName = "prefs.db";

struct Store {
    std::mutex mutex;  // guards everything below
    std::map<std::string, int, std::less<>> values;
    // Changes since the last Save: a value to write, or nullopt for a deleted key.
    std::map<std::string, std::optional<int>, std::less<>> pending;
    bool clearPending = false;  // DeleteAll since the last Save
    std::optional<PrefsFile> file;
};

// Built on first use; C++ runs the initialisation of a local static once even when threads race to
// it.
Store& TheStore() {
    static Store store;
    return store;
}

// Holding store.mutex.
bool SaveLocked(Store& store) {
    if (!store.file) return false;
    // A pending clear counts as a change even with no keys to write; otherwise DeleteAll followed
    // by Save would leave the old rows in the file.
    if (store.pending.empty() && !store.clearPending) return true;
    if (std::string error = store.file->Commit(store.clearPending, store.pending); !error.empty()) {
        Debug::LogError("Settings not saved to {}: {}; will retry on the next save",
                        store.file->path().string(), error);
        return false;
    }
    store.pending.clear();
    store.clearPending = false;
    return true;
}

// Holding store.mutex. Dropping the file closes its connection and unsaved changes go with it, so
// callers run SaveLocked first.
void ResetLocked(Store& store) {
    store.file.reset();
    store.values.clear();
    store.pending.clear();
    store.clearPending = false;
}

}  // namespace

bool PlayerPrefs::Open(const std::filesystem::path& dataDir) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    SaveLocked(store);
    ResetLocked(store);

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) {
        Debug::LogError("Settings kept in memory only: cannot create {}: {}", dataDir.string(),
                        ec.message());
        return false;
    }
    const std::filesystem::path path = dataDir / kFileName;
    PrefsFile::OpenResult opened = PrefsFile::Open(path);
    if (opened.status == PrefsFile::Status::NotADatabase) {
        std::filesystem::path movedTo;
        if (std::string error = PrefsFile::MoveAside(path, movedTo); !error.empty()) {
            Debug::LogError(
                "Settings file {} is not a readable database ({}) and cannot be moved aside ({}); "
                "settings kept in memory only",
                path.string(), opened.error, error);
            return false;
        }
        Debug::LogError(
            "Settings file {} is not a readable database ({}); moved it to {} and starting with "
            "empty settings",
            path.string(), opened.error, movedTo.string());
        // The move has freed the path, so this creates an empty database there. A second failure
        // falls through to the status check below.
        opened = PrefsFile::Open(path);
    }
    if (opened.status != PrefsFile::Status::Ok) {
        Debug::LogError("Settings kept in memory only: cannot use {}: {}", path.string(),
                        opened.error);
        return false;
    }
    store.values = std::move(opened.values);
    store.file = std::move(opened.file);
    return true;
}

void PlayerPrefs::Close() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    SaveLocked(store);
    ResetLocked(store);
}

int PlayerPrefs::GetInt(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.values.find(key);
    return found == store.values.end() ? 0 : found->second;
}

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.insert_or_assign(std::string(key), value);
    store.pending.insert_or_assign(std::string(key), value);
}

// Tells a stored 0 from a missing key, which GetInt cannot.
bool PlayerPrefs::HasKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return store.values.find(key) != store.values.end();
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    auto found = store.values.find(key);
    if (found == store.values.end()) return;
    store.values.erase(found);
    // Noted even for a key set since the last save, because the file may still hold an older
    // value. Deleting an absent row does no harm.
    store.pending.insert_or_assign(std::string(key), std::nullopt);
}

void PlayerPrefs::DeleteAll() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    store.values.clear();
    // Earlier changes are moot once the table is cleared. Commit clears before it applies
    // `pending`, so a SetInt made after this call survives the save.
    store.pending.clear();
    store.clearPending = true;
}

bool PlayerPrefs::Save() {
    Store& store = TheStore();
    std::lock_guard lock(store.mutex);
    return SaveLocked(store);
}

}  // namespace longshot
