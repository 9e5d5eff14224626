#pragma once
// Persistent key-value integers, a missing key reading 0.
//
// Values live in memory; Save commits the changes since the last Save to "prefs.db" in the
// data directory in one transaction (the engine saves on scene loads and at quit). The file
// is in WAL mode with synchronous=NORMAL, so a commit appends to the log without waiting
// for the disk and a frame never stalls on a flush.
//
// Before Open, or when the file cannot be used, everything works in memory only and Save
// commits nothing. Safe to call from any thread.
#include <filesystem>
#include <string_view>

namespace longshot {

class PlayerPrefs {
public:
    // Loads the saved values from dataDir (created if missing), replacing what memory holds.
    // A file that is not a readable database is moved aside as "prefs.db.corrupt-<time>",
    // an error is logged and the game goes on with empty settings in a fresh file.
    // Returns false when no file could be used at all (the error is logged).
    static bool Open(const std::filesystem::path& dataDir);
    // Commits pending changes, closes the file and forgets every value.
    static void Close();

    static int GetInt(std::string_view key);
    static void SetInt(std::string_view key, int value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();

    // Commits what changed since the last Save. Returns false when nothing could be written
    // (not open, or the write failed: then the changes stay pending for the next Save).
    static bool Save();
};

}  // namespace longshot
