#include "platform/prefs/PrefsFile.h"

#include "platform/log/Log.h"

#include <fmt/chrono.h>
#include <fmt/format.h>
#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>

namespace longshot {
namespace {

// Waits this long for another process (a second copy of the game) holding the write lock.
constexpr int kBusyTimeoutMs = 2000;

struct StatementFinalizer {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

bool MeansNotADatabase(int rc) {
    const int primary = rc & 0xff;
    return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

std::string ErrorText(sqlite3* db, int rc) {
    return fmt::format("{} ({})", db ? sqlite3_errmsg(db) : sqlite3_errstr(rc), rc);
}

int Prepare(sqlite3* db, const char* sql, Statement& statement) {
    sqlite3_stmt* raw = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    statement.reset(raw);
    return rc;
}

// Every SQLite database begins with these 16 bytes; an empty file is a new database.
// Checked before SQLite opens the file: on closing a connection to a garbage file it would
// delete a -wal beside it, and we keep everything we move aside.
bool HasDatabaseHeader(const std::filesystem::path& path) {
    static constexpr char kMagic[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f',
                                        'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
    std::ifstream in(path, std::ios::binary);
    if (!in) return true;  // missing or unreadable: SQLite creates it or says why not
    char header[sizeof kMagic] = {};
    in.read(header, sizeof header);
    if (in.gcount() == 0) return true;
    return in.gcount() == sizeof header && std::memcmp(header, kMagic, sizeof header) == 0;
}

// Runs a statement that takes no parameters, discarding any rows.
int Execute(sqlite3* db, const char* sql) {
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

}  // namespace

void PrefsFile::Closer::operator()(sqlite3* db) const {
    sqlite3_close_v2(db);
}

PrefsFile::PrefsFile(std::filesystem::path path, sqlite3* db) : path_(std::move(path)), db_(db) {}

PrefsFile::OpenResult PrefsFile::Open(const std::filesystem::path& path) {
    OpenResult result;
    if (!HasDatabaseHeader(path)) {
        result.status = Status::NotADatabase;
        result.error = "no SQLite header";
        return result;
    }
    sqlite3* raw = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    PrefsFile file(path, raw);
    auto fail = [&](int code) {
        result.status = MeansNotADatabase(code) ? Status::NotADatabase : Status::Failed;
        result.error = ErrorText(raw, code);
        return std::move(result);
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_busy_timeout(raw, kBusyTimeoutMs);

    // SQLite opens any file; a garbage one fails at its first real query, here.
    Statement journal;
    if ((rc = Prepare(raw, "PRAGMA journal_mode=WAL", journal)) != SQLITE_OK) return fail(rc);
    if ((rc = sqlite3_step(journal.get())) != SQLITE_ROW) return fail(rc);
    // SQLite answers with the mode it kept, which is not WAL where the file system cannot
    // share its memory map; saves still work then, but each one may wait on a full sync.
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (!mode || sqlite3_stricmp(mode, "wal") != 0)
        Debug::LogWarning("Settings file {} runs in journal mode '{}' instead of WAL",
                          path.string(), mode ? mode : "");
    journal.reset();
    if ((rc = Execute(raw, "PRAGMA synchronous=NORMAL")) != SQLITE_OK) return fail(rc);
    rc = Execute(raw,
                 "CREATE TABLE IF NOT EXISTS prefs ("
                 "key TEXT PRIMARY KEY NOT NULL, value INTEGER NOT NULL) WITHOUT ROWID");
    if (rc != SQLITE_OK) return fail(rc);

    Statement select;
    if ((rc = Prepare(raw, "SELECT key, value FROM prefs", select)) != SQLITE_OK) return fail(rc);
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0));
        const int bytes = sqlite3_column_bytes(select.get(), 0);
        result.values.insert_or_assign(std::string(key, static_cast<size_t>(bytes)),
                                       sqlite3_column_int(select.get(), 1));
    }
    if (rc != SQLITE_DONE) return fail(rc);

    result.status = Status::Ok;
    result.file.emplace(std::move(file));
    return result;
}

std::string PrefsFile::MoveAside(const std::filesystem::path& path,
                                 std::filesystem::path& movedTo) {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    const std::string stamp = fmt::format("{:%Y%m%dT%H%M%SZ}", fmt::gmtime(now));
    std::filesystem::path target = path.string() + ".corrupt-" + stamp;
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(target, ec); ++n)
        target = fmt::format("{}.corrupt-{}-{}", path.string(), stamp, n);

    std::filesystem::rename(path, target, ec);
    if (ec) return ec.message();
    movedTo = target;
    // A leftover log would otherwise be replayed into the fresh file.
    for (const char* companion : {"-wal", "-shm"}) {
        const std::filesystem::path from = path.string() + companion;
        if (std::filesystem::exists(from, ec))
            std::filesystem::rename(from, target.string() + companion, ec);
        if (ec) return fmt::format("{}: {}", from.string(), ec.message());
    }
    return {};
}

std::string PrefsFile::Commit(
    bool clearFirst, const std::map<std::string, std::optional<int>, std::less<>>& changes) {
    sqlite3* db = db_.get();
    int rc = Execute(db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) return ErrorText(db, rc);
    auto rollback = [&](int code) {
        std::string error = ErrorText(db, code);
        Execute(db, "ROLLBACK");
        return error;
    };

    if (clearFirst && (rc = Execute(db, "DELETE FROM prefs")) != SQLITE_OK) return rollback(rc);
    Statement upsert, remove;
    if ((rc = Prepare(db,
                      "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                      "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                      upsert)) != SQLITE_OK)
        return rollback(rc);
    if ((rc = Prepare(db, "DELETE FROM prefs WHERE key = ?1", remove)) != SQLITE_OK)
        return rollback(rc);

    for (const auto& [key, value] : changes) {
        sqlite3_stmt* statement = value ? upsert.get() : remove.get();
        sqlite3_reset(statement);
        sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
        if (value) sqlite3_bind_int(statement, 2, *value);
        if ((rc = sqlite3_step(statement)) != SQLITE_DONE) return rollback(rc);
    }
    if ((rc = Execute(db, "COMMIT")) != SQLITE_OK) return rollback(rc);
    return {};
}

}  // namespace longshot
