#pragma once
// The SQLite file behind PlayerPrefs: one table of (key, value), opened in WAL mode.
// Not thread-safe; PlayerPrefs serialises access.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

struct sqlite3;

namespace longshot {

struct PrefsOpenResult;

class PrefsFile {
public:
    enum class Status {
        Ok,
        NotADatabase,  // garbage or damaged: the caller moves it aside
        Failed,        // anything else (permissions, locked, disk): the file is left alone
    };
    using OpenResult = PrefsOpenResult;

    // Opens or creates the file and reads every saved value.
    static OpenResult Open(const std::filesystem::path& path);
    // Renames path (and its -wal and -shm companions) to "<path>.corrupt-<UTC time>";
    // nothing is deleted. Returns an error text, empty on success.
    static std::string MoveAside(const std::filesystem::path& path, std::filesystem::path& movedTo);

    // One transaction: optionally clear the table, then write or delete (nullopt) each key.
    // Returns an error text, empty on success; on failure nothing is changed.
    std::string Commit(bool clearFirst,
                       const std::map<std::string, std::optional<int>, std::less<>>& changes);

    const std::filesystem::path& path() const { return path_; }

private:
    struct Closer {
        void operator()(sqlite3* db) const;
    };
    PrefsFile(std::filesystem::path path, sqlite3* db);

    std::filesystem::path path_;
    std::unique_ptr<sqlite3, Closer> db_;
};

struct PrefsOpenResult {
    PrefsFile::Status status = PrefsFile::Status::Failed;
    std::string error;  // SQLite's words, when not Ok
    std::optional<PrefsFile> file;
    std::map<std::string, int, std::less<>> values;  // everything saved
};

}  // namespace longshot
