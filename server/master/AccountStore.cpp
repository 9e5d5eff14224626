/*
 * Keeps player accounts and a log of their battles in one SQLite database. Account calls take the
 * mutex, load a row into an Account value, change that copy and write it back with the lock still
 * held, so two edits of one account cannot overlap within this process. The private Locked helpers
 * expect the mutex to be held already. Open has to succeed first; before it and after Close,
 * lookups come back empty and saves fail. A battle result takes the longest path: credit, save,
 * log row, commit, then a callback once the lock is released.
 */
#include "master/AccountStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include <sqlite3.h>

#include "master/AccountRules.h"
#include "platform/log/Log.h"

namespace longshot::server {

namespace {

// Ties a statement to a scope, so early returns finalize it too. Close depends on this:
// sqlite3_close refuses a connection that still has open statements.
struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK) {
        Debug::LogError("accounts: cannot prepare a statement: {}", sqlite3_errmsg(db));
        return nullptr;
    }
    return Statement(raw);
}

// SQLITE_TRANSIENT makes SQLite copy the bytes at once, so the string may go away before the
// statement is stepped. Parameters count from 1, while the result columns in ReadRow count from 0.
void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// Run at each Open; IF NOT EXISTS makes that harmless, but also means that a column added here
// does not reach a database that already has the table. The hash is unique, so one code cannot get
// two accounts. Names may repeat, and their index serves the lookups and blocks by name.
constexpr const char* kSchema = R"(
CREATE TABLE IF NOT EXISTS accounts (
  id            INTEGER PRIMARY KEY,
  code_hash     TEXT NOT NULL UNIQUE,
  name          TEXT NOT NULL,
  blocked       INTEGER NOT NULL DEFAULT 0,
  balances      BLOB NOT NULL,
  stamina_since INTEGER NOT NULL,
  reward_day    INTEGER NOT NULL,
  reward_streak INTEGER NOT NULL
);
CREATE INDEX IF NOT EXISTS accounts_by_name ON accounts(name);
CREATE TABLE IF NOT EXISTS battles (
  id         INTEGER PRIMARY KEY,
  account_id INTEGER NOT NULL REFERENCES accounts(id),
  ended      INTEGER NOT NULL,
  game_type  INTEGER NOT NULL,
  experience INTEGER NOT NULL,
  money      INTEGER NOT NULL,
  kills      INTEGER NOT NULL,
  shots      INTEGER NOT NULL,
  head_shots INTEGER NOT NULL,
  accuracy   INTEGER NOT NULL,
  awards     INTEGER NOT NULL
);
)";

// The column order is a contract with ReadRow, which reads by position. The trailing space
// matters, since LoadLocked appends its WHERE clause directly.
constexpr const char* kSelectColumns =
    "SELECT id, code_hash, name, blocked, balances, stamina_since, reward_day, reward_streak FROM "
    "accounts ";

Account ReadRow(sqlite3_stmt* s) {
    Account a;
    a.id = sqlite3_column_int64(s, 0);
    a.codeHash = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
    a.name = reinterpret_cast<const char*>(sqlite3_column_text(s, 2));
    a.blocked = sqlite3_column_int(s, 3) != 0;
    // Starts zeroed and takes at most its own size: a shorter stored blob leaves zeros at the end,
    // a longer one is cut, and neither overruns the record.
    BalancesRecord record{};
    const int size = sqlite3_column_bytes(s, 4);
    if (const void* blob = sqlite3_column_blob(s, 4); blob && size > 0)
        std::memcpy(record.data(), blob, std::min<std::size_t>(size, record.size()));
    DecodeBalances(record, a);
    a.staminaSince = sqlite3_column_int64(s, 5);
    a.rewardDay = sqlite3_column_int64(s, 6);
    a.rewardStreak = static_cast<std::uint8_t>(sqlite3_column_int(s, 7));
    return a;
}

// SQLite's own quick integrity check; empty when it says "ok", else what it found.
std::string QuickCheck(sqlite3* db) {
    std::string found;
    char* message = nullptr;
    const int rc = sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int columns, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            // Returning 0 lets sqlite3_exec go on to the next row; another value would abort it.
            // Two findings "a" and "b" end up as "a; b".
            if (columns == 0 || !values[0] || std::strcmp(values[0], "ok") == 0) return 0;
            std::string row = values[0];
            std::replace(row.begin(), row.end(), '\n', ' ');  // one row may hold several lines
            text += (text.empty() ? "" : "; ") + row;
            return 0;
        },
        &found, &message);
    // A file that is no database at all fails here instead of giving rows. The error text replaces
    // whatever was gathered, so the caller still gets a non-empty answer.
    if (rc != SQLITE_OK) {
        found = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
    }
    return found;
}

}  // namespace

// Only keeps references, so the rules and the clock must outlive the store. No database is touched
// until Open.
AccountStore::AccountStore(const ContentRules& rules, const ServerClock& clock)
    : rules_(rules), clock_(clock) {}

AccountStore::~AccountStore() {
    Close();
}

std::string AccountStore::Open(const std::filesystem::path& file) {
    std::lock_guard lock(mutex_);
    if (db_) return "accounts: already open";
    // A new database is the owner's alone, even in a data directory others may read (SQLite
    // gives its journal files the same mode).
    // (":memory:" names no file at all.)
    if (file != ":memory:") {
        // O_EXCL makes this succeed only for a file that does not exist yet, so an existing
        // database keeps its mode. SQLite accepts the empty file as a new database. A failure is
        // passed over here because the open below reports a path that cannot be used.
        if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            fd >= 0)
            ::close(fd);
    }
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // A failed open can still leave a handle, which holds the error text and needs closing. So
        // the message is built first, then the handle is closed and db_ cleared, which lets Open
        // be tried again.
        std::string error = "accounts: cannot open " + file.string() + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return error;
    }
    // Another process may hold the database lock for a moment; statements then wait up to 2000 ms
    // before they fail as busy.
    sqlite3_busy_timeout(db_, 2000);
    // Before anything writes to it: a damaged file is refused whole and left as it is, for the
    // operator to restore, instead of failing every new account one by one.
    if (std::string damage = QuickCheck(db_); !damage.empty()) {
        sqlite3_close(db_);
        db_ = nullptr;
        return "accounts: " + file.string() + " is damaged (" + damage +
               "); the server will not start on it. Restore it from a backup or move it away to "
               "start with no accounts";
    }
    char* message = nullptr;
    const std::string setup =
        std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;") + kSchema;
    if (sqlite3_exec(db_, setup.c_str(), nullptr, nullptr, &message) != SQLITE_OK) {
        std::string error =
            "accounts: " + file.string() + ": " + (message ? message : "schema failed");
        sqlite3_free(message);
        sqlite3_close(db_);
        db_ = nullptr;
        return error;
    }
    return {};
}

void AccountStore::Close() {
    std::lock_guard lock(mutex_);
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

// Binds one value to ?1: `key` when it has text, else `id`. `where` becomes part of the SQL, so it
// must be a fixed clause with the value left to the binding. A closed store, a failed statement
// and a missing row all give nothing.
std::optional<Account> AccountStore::LoadLocked(const char* where, const std::string& key,
                                                std::int64_t id) {
    if (!db_) return std::nullopt;
    Statement s = Prepare(db_, (std::string(kSelectColumns) + where).c_str());
    if (!s) return std::nullopt;
    if (key.empty()) {
        sqlite3_bind_int64(s.get(), 1, id);
    } else {
        BindText(s.get(), 1, key);
    }
    if (sqlite3_step(s.get()) != SQLITE_ROW) return std::nullopt;
    return ReadRow(s.get());
}

bool AccountStore::SaveLocked(const Account& a) {
    if (!db_) return false;
    // Id 0 marks an account not stored yet, as SQLite's own numbering starts at 1. Both statements
    // number their parameters alike so that one run of binds serves them; only ?7 differs, being
    // the code hash for an insert and the id for an update.
    const bool insert = a.id == 0;
    Statement s = Prepare(
        db_, insert ? "INSERT INTO accounts (name, blocked, balances, stamina_since, reward_day, "
                      "reward_streak, code_hash) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)"
                    // `blocked` is left out: `longshot-server block` may set it from another
                    // process between our load and this save, and only the block paths write it.
                    : "UPDATE accounts SET name = ?1, balances = ?3, "
                      "stamina_since = ?4, reward_day = ?5, reward_streak = ?6 WHERE id = ?7");
    if (!s) return false;
    const BalancesRecord record = EncodeBalances(a, 0);
    BindText(s.get(), 1, a.name);
    if (insert) sqlite3_bind_int(s.get(), 2, a.blocked ? 1 : 0);
    sqlite3_bind_blob(s.get(), 3, record.data(), static_cast<int>(record.size()), SQLITE_TRANSIENT);
    sqlite3_bind_int64(s.get(), 4, a.staminaSince);
    sqlite3_bind_int64(s.get(), 5, a.rewardDay);
    sqlite3_bind_int(s.get(), 6, a.rewardStreak);
    if (insert) {
        BindText(s.get(), 7, a.codeHash);
    } else {
        sqlite3_bind_int64(s.get(), 7, a.id);
    }
    if (sqlite3_step(s.get()) != SQLITE_DONE) {
        Debug::LogError("accounts: cannot save account {}: {}", a.id, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::optional<Account> AccountStore::FindOrCreate(const std::string& codeHash,
                                                  const std::string& name) {
    std::lock_guard lock(mutex_);
    if (auto found = LoadLocked("WHERE code_hash = ?1", codeHash, 0)) {
        // Writes only when the name differs, so an ordinary return of a known player costs one
        // read.
        if (found->name != name) {
            found->name = name;
            SaveLocked(*found);
        }
        return found;
    }
    // SaveLocked takes the account as const and does not hand back the id SQLite chose, so the new
    // row is read again to get it.
    if (!SaveLocked(NewAccount(codeHash, name, clock_.NowSeconds()))) return std::nullopt;
    return LoadLocked("WHERE code_hash = ?1", codeHash, 0);
}

std::optional<Account> AccountStore::Load(std::int64_t id) {
    std::lock_guard lock(mutex_);
    return LoadLocked("WHERE id = ?1", {}, id);
}

// `change` runs with the mutex held and must not call the store, or it would deadlock. When it
// returns false nothing is written, yet the returned copy still carries any edits it made, so it
// should leave the account alone in that case.
std::optional<Account> AccountStore::Modify(std::int64_t id,
                                            const std::function<bool(Account&)>& change) {
    std::lock_guard lock(mutex_);
    auto account = LoadLocked("WHERE id = ?1", {}, id);
    if (!account) return std::nullopt;
    if (change(*account) && !SaveLocked(*account)) return std::nullopt;
    return account;
}

std::vector<std::int64_t> AccountStore::IdsByName(const std::string& name) {
    std::lock_guard lock(mutex_);
    std::vector<std::int64_t> ids;
    if (!db_) return ids;
    Statement s = Prepare(db_, "SELECT id FROM accounts WHERE name = ?1 ORDER BY id");
    if (!s) return ids;
    BindText(s.get(), 1, name);
    while (sqlite3_step(s.get()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(s.get(), 0));
    return ids;
}

// The count is of rows matched, so blocking the same name twice gives the same number both times.
// Account copies loaded earlier do not see the flag until they are loaded again.
int AccountStore::BlockByName(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s = Prepare(db_, "UPDATE accounts SET blocked = 1 WHERE name = ?1");
    if (!s) return 0;
    BindText(s.get(), 1, name);
    return sqlite3_step(s.get()) == SQLITE_DONE ? sqlite3_changes(db_) : 0;
}

int AccountStore::BlockByHash(const std::string& codeHash) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s = Prepare(db_, "UPDATE accounts SET blocked = 1 WHERE code_hash = ?1");
    if (!s) return 0;
    BindText(s.get(), 1, codeHash);
    return sqlite3_step(s.get()) == SQLITE_DONE ? sqlite3_changes(db_) : 0;
}

int AccountStore::AccountCount() {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s = Prepare(db_, "SELECT COUNT(*) FROM accounts");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

void AccountStore::ApplyBattleResult(const BattleResult& result) {
    // Filled under the lock and called after it. The mutex is not recursive, so a callback that
    // loads the account would otherwise deadlock.
    std::function<void(std::int64_t)> notify;
    {
        std::lock_guard lock(mutex_);
        auto account = LoadLocked("WHERE id = ?1", {}, result.accountId);
        if (!account) return;
        // Changes only the loaded copy; if a later step fails, the stored account keeps its old
        // figures. The log row below takes its numbers from this credited copy, and only the game
        // type from the result.
        CreditBattle(*account, rules_, result);
        // The account and its log row go in together: without the transaction a failed insert
        // could leave a credited battle with no record of it.
        sqlite3_exec(db_, "BEGIN", nullptr, nullptr, nullptr);
        bool ok = SaveLocked(*account);
        if (Statement s = Prepare(
                db_,
                "INSERT INTO battles (account_id, ended, game_type, experience, money, kills, "
                "shots, head_shots, accuracy, awards) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                "?10)")) {
            sqlite3_bind_int64(s.get(), 1, account->id);
            sqlite3_bind_int64(s.get(), 2, clock_.NowSeconds());
            sqlite3_bind_int(s.get(), 3, result.gameType);
            sqlite3_bind_int(s.get(), 4, account->battleXP);
            sqlite3_bind_int(s.get(), 5, account->battleMoney);
            sqlite3_bind_int(s.get(), 6, account->battleKills);
            sqlite3_bind_int(s.get(), 7, account->battleShots);
            sqlite3_bind_int(s.get(), 8, account->battleHeadShots);
            sqlite3_bind_int(s.get(), 9, account->battleAccuracy);
            sqlite3_bind_int(s.get(), 10, account->battleAwards);
            // When the account save failed, && skips the insert, and the rollback below follows.
            ok = ok && sqlite3_step(s.get()) == SQLITE_DONE;
        } else {
            ok = false;
        }
        sqlite3_exec(db_, ok ? "COMMIT" : "ROLLBACK", nullptr, nullptr, nullptr);
        if (!ok) return;
        Debug::Log("Battle credited: account {} xp {} money {} kills {}", account->id,
                   account->battleXP, account->battleMoney, account->battleKills);
        notify = onCredited_;
    }
    if (notify) notify(result.accountId);
}

// Locked because ApplyBattleResult copies the callback under the same mutex. A battle that has
// already taken its copy still calls the previous one, so what that one captures must live on
// until then.
void AccountStore::SetBattleCreditedCallback(std::function<void(std::int64_t)> callback) {
    std::lock_guard lock(mutex_);
    onCredited_ = std::move(callback);
}

}  // namespace longshot::server
