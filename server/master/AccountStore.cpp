/*
 * Keeps accounts and credited battles in SQLite behind one mutex. Open checks the file, works out
 * which form it holds, migrates it or creates the tables, and then prepares the cached statements.
 * A change to an account runs from BeginLocked through a load, an edit in memory and SaveLocked to
 * EndLocked, which commits or rolls back; the Locked helpers expect the caller to hold the mutex.
 * Account rows are read and bound by position over AccountColumns, so the SQL text and the loops
 * share one order.
 */
#include "master/AccountStore.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

#include <sqlite3.h>

#include "master/AccountRules.h"
#include "master/AccountSchema.h"
#include "platform/log/Log.h"

namespace longshot::server {

namespace {

// Lets unique_ptr own a statement. SQLite will not close a connection that still has unfinalised
// statements, so owners must go before the database does.
struct Finalizer {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalizer>;

// Compiles one statement; null means failure, already logged, and callers test for it. With -1
// SQLite reads the text up to its terminating zero.
Statement Prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &raw, nullptr) != SQLITE_OK) {
        Debug::LogError("accounts: cannot prepare a statement: {}", sqlite3_errmsg(db));
        return nullptr;
    }
    return Statement(raw);
}

// A cached statement, ready to bind and step again; reset when the use ends.
struct Use {
    // Borrows the statement without owning it, so the cached Statement must outlive the Use.
    explicit Use(const Statement& s) : statement(s.get()) {}
    // The reset ends the read or write the step began; a statement left mid-row would keep its
    // read open. A reset alone keeps the bound values, so they are cleared separately.
    ~Use() {
        sqlite3_reset(statement);
        sqlite3_clear_bindings(statement);
    }
    sqlite3_stmt* statement;
};

// SQLITE_TRANSIENT makes SQLite take its own copy, so `v` may change or go away before the
// statement is stepped. Parameters count from 1.
void BindText(sqlite3_stmt* s, int i, const std::string& v) {
    sqlite3_bind_text(s, i, v.data(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
}

// A NULL column becomes an empty string. The result is a copy, because SQLite's pointer dies with
// the next step or reset.
std::string Text(sqlite3_stmt* s, int column) {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(s, column));
    return text ? text : "";
}

// Runs one or several statements, stopping at the first that fails. Earlier ones in the same text
// stay done unless a transaction around them is rolled back, which is why callers with a BEGIN
// follow a failure with ROLLBACK.
bool Exec(sqlite3* db, const std::string& sql, std::string* error = nullptr) {
    char* message = nullptr;
    const bool ok = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message) == SQLITE_OK;
    // SQLite may leave no message, so the connection's last error stands in; `error` is not
    // touched on success.
    if (!ok && error) *error = message ? message : sqlite3_errmsg(db);
    sqlite3_free(message);
    return ok;
}

// The index of names and the battles; unchanged since the first form.
constexpr const char* kIndexAndBattles = R"(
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

// Result columns 0 to 3 are the identity columns and those of AccountColumns start at 4, as
// ReadRow expects. The trailing space lets callers append their WHERE directly.
const std::string& SelectSql() {
    static const std::string sql =
        "SELECT id, code_hash, name, blocked, " + AccountColumnList() + " FROM accounts ";
    return sql;
}

// A row of SelectSql().
Account ReadRow(sqlite3_stmt* s) {
    Account a;
    a.id = sqlite3_column_int64(s, 0);
    a.codeHash = Text(s, 1);
    a.name = Text(s, 2);
    a.blocked = sqlite3_column_int(s, 3) != 0;
    const auto& columns = AccountColumns();
    // Column i of the list sits at result column 4 + i: the first, usd, is read from 4 and
    // crystals from 5.
    for (std::size_t i = 0; i < columns.size(); ++i)
        columns[i].write(a, sqlite3_column_int64(s, static_cast<int>(4 + i)));
    return a;
}

// Binds every column of AccountColumns() from parameter `first` on.
void BindColumns(sqlite3_stmt* s, const Account& a, int first) {
    const auto& columns = AccountColumns();
    // The caller's SQL must number its parameters from the same `first`: 2 in the update, 4 in the
    // insert and 5 in the migration.
    for (std::size_t i = 0; i < columns.size(); ++i)
        sqlite3_bind_int64(s, first + static_cast<int>(i), columns[i].read(a));
}

// SQLite's own quick integrity check; empty when it says "ok", else what it found.
std::string QuickCheck(sqlite3* db) {
    std::string found;
    char* message = nullptr;
    const int rc = sqlite3_exec(
        db, "PRAGMA quick_check",
        [](void* out, int columns, char** values, char**) {
            auto& text = *static_cast<std::string*>(out);
            // Returning 0 lets the query go on to its next row; any other value would abort it and
            // turn the check into an error.
            if (columns == 0 || !values[0] || std::strcmp(values[0], "ok") == 0) return 0;
            std::string row = values[0];
            std::replace(row.begin(), row.end(), '\n', ' ');  // one row may hold several lines
            text += (text.empty() ? "" : "; ") + row;
            return 0;
        },
        &found, &message);
    // A check that could not run counts as damage too: the error text replaces the rows gathered
    // so far, so the result is not empty and Open refuses the file.
    if (rc != SQLITE_OK) {
        found = message ? message : sqlite3_errstr(rc);
        sqlite3_free(message);
    }
    return found;
}

// Gives -1 when the query fails or has no row. FormOf relies on this: -1 is neither a known
// version nor a count it accepts, so a failed read ends as Form::Unknown rather than as a new
// file.
std::int64_t SingleNumber(sqlite3* db, const std::string& sql) {
    Statement s = Prepare(db, sql);
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int64(s.get(), 0) : -1;
}

// Which form the file holds before we touch it.
enum class Form { New, Record, Columns, Newer, Unknown };

// Version 0 alone does not tell a new file from the record form, so the tables decide: no
// "accounts" at all is New, an "accounts" with a "balances" column is Record, and anything else is
// Unknown. `version` is set in each case for the caller's messages.
Form FormOf(sqlite3* db, std::int64_t& version) {
    version = SingleNumber(db, "PRAGMA user_version");
    if (version > kAccountSchemaVersion) return Form::Newer;
    if (version == kAccountSchemaVersion) return Form::Columns;
    if (version != 0) return Form::Unknown;
    if (SingleNumber(db, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'accounts'") == 0)
        return Form::New;
    return SingleNumber(db,
                        "SELECT COUNT(*) FROM pragma_table_info('accounts') WHERE name = "
                        "'balances'") == 1
               ? Form::Record
               : Form::Unknown;
}

// "accounts.db.v0", or "accounts.db.v0.1", ... when an earlier copy is there already.
std::filesystem::path CopyPathFor(const std::filesystem::path& file) {
    // Tries ".v0", then ".v0.1", ".v0.2" and so on until a name is free, so earlier copies are
    // kept.
    std::filesystem::path copy = file.string() + ".v0";
    std::error_code ec;
    for (int n = 1; std::filesystem::exists(copy, ec); ++n)
        copy = file.string() + ".v0." + std::to_string(n);
    return copy;
}

}  // namespace

// Defined here so that the header needs no SQLite types. The constructor and destructor are in
// this file for the same reason: unique_ptr needs the complete type to delete it.
struct AccountStore::Statements {
    Statement byId, byHash, update, insert;
};

AccountStore::AccountStore(const ContentRules& rules, const ServerClock& clock)
    : rules_(rules), clock_(clock) {}

// Close takes the mutex itself, so it must not be called with the mutex held.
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
        // O_EXCL makes this succeed only when the file is not there yet; an existing file keeps
        // its mode and content. A failure here is passed over, since the open below reports what
        // matters.
        if (const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            fd >= 0)
            ::close(fd);
    }
    if (sqlite3_open_v2(file.c_str(), &db_,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        // SQLite usually hands back a connection even when opening fails. It holds the error text
        // and must still be closed, so the message is built first.
        std::string error = "accounts: cannot open " + file.string() + ": " + sqlite3_errmsg(db_);
        sqlite3_close(db_);
        db_ = nullptr;
        return error;
    }
    // Another process holding the lock is waited for up to 2000 ms before a statement fails as
    // busy.
    sqlite3_busy_timeout(db_, 2000);
    // Each refusal from here on goes through this, which leaves the store closed so that Open can
    // be tried again. Statements go before the connection, and messages that quote sqlite3_errmsg
    // are built before the call.
    auto refuse = [&](std::string error) {
        statements_.reset();
        sqlite3_close(db_);
        db_ = nullptr;
        return error;
    };
    // Before anything writes to it: a damaged file is refused whole and left as it is, for the
    // operator to restore, instead of failing every new account one by one.
    if (std::string damage = QuickCheck(db_); !damage.empty())
        return refuse("accounts: " + file.string() + " is damaged (" + damage +
                      "); the server will not start on it. Restore it from a backup or move it "
                      "away to start with no accounts");
    std::int64_t version = 0;
    switch (FormOf(db_, version)) {
        case Form::Newer:
            // A newer server wrote it: what we would write could lose what it keeps.
            return refuse("accounts: " + file.string() + " has schema version " +
                          std::to_string(version) + ", newer than this server's " +
                          std::to_string(kAccountSchemaVersion) +
                          "; the server will not start on it and leaves it as it is. Run the "
                          "newer server on it");
        case Form::Unknown:
            return refuse("accounts: " + file.string() + " (schema version " +
                          std::to_string(version) +
                          ") is not an accounts database this server knows; the server will not "
                          "start on it and leaves it as it is");
        case Form::Record:
            if (std::string error = MigrateLocked(file); !error.empty()) return refuse(error);
            break;
        case Form::New:
        case Form::Columns:
            break;
    }
    std::string error;
    // This comes after the checks because switching to WAL writes to the file, and a refused file
    // has to stay as it was.
    if (!Exec(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;", &error))
        return refuse("accounts: " + file.string() + ": " + error);
    // The form is read again because a migration may just have changed it: a migrated file is now
    // Columns and skips this. The tables and user_version are committed together, so an
    // interrupted creation leaves version 0 and no tables, and the next start sees a new file
    // again.
    if (FormOf(db_, version) == Form::New &&
        !Exec(db_,
              "BEGIN;" + AccountsTableSql("accounts") + ";" + kIndexAndBattles +
                  "PRAGMA user_version=" + std::to_string(kAccountSchemaVersion) + "; COMMIT;",
              &error)) {
        Exec(db_, "ROLLBACK");
        return refuse("accounts: " + file.string() + ": " + error);
    }
    statements_ = std::make_unique<Statements>();
    statements_->byId = Prepare(db_, SelectSql() + "WHERE id = ?1");
    statements_->byHash = Prepare(db_, SelectSql() + "WHERE code_hash = ?1");
    // The id follows the columns in the update. With 3 columns they would take ?2 to ?4 and the id
    // ?5, which is 2 + 3; SaveLocked binds it by the same sum.
    const int count = static_cast<int>(AccountColumns().size());
    // `blocked` is left out of the update: only the block paths write it.
    statements_->update =
        Prepare(db_, "UPDATE accounts SET name = ?1, " + AccountAssignmentList(2) +
                         " WHERE id = ?" + std::to_string(2 + count));
    statements_->insert =
        Prepare(db_, "INSERT INTO accounts (code_hash, name, blocked, " + AccountColumnList() +
                         ") VALUES (?1, ?2, ?3, " + AccountParameterList(4) + ")");
    if (!statements_->byId || !statements_->byHash || !statements_->update || !statements_->insert)
        return refuse("accounts: " + file.string() + ": " + sqlite3_errmsg(db_));
    return {};
}

// The record form to the columns form, in one transaction: either every account is moved or the
// file stays as it was. The copy of the old file is made first, so an operator can always go
// back to the server that wrote it.
std::string AccountStore::MigrateLocked(const std::filesystem::path& file) {
    // The name is chosen before anything is written, and copy_file refuses to overwrite, so an
    // existing copy is never replaced.
    const std::filesystem::path copy = CopyPathFor(file);
    std::string error;
    // What the write-ahead log still holds goes into the file first, so the copy is whole.
    std::error_code ec;
    if (!Exec(db_, "PRAGMA wal_checkpoint(TRUNCATE)", &error) ||
        !std::filesystem::copy_file(file, copy, ec))
        return "accounts: cannot copy " + file.string() + " to " + copy.string() +
               " before moving it to the new form: " + (ec ? ec.message() : error);
    // The write lock is taken up front, so no other process can change accounts between the reads
    // and the commit.
    if (!Exec(db_, "BEGIN IMMEDIATE", &error))
        return "accounts: cannot migrate " + file.string() + ": " + error;
    int moved = 0;
    bool ok = Exec(db_, AccountsTableSql("accounts_columns"), &error);
    // The two statements live only inside this block. They must be finalised before the DROP TABLE
    // below, because SQLite will not drop a table that a statement is still reading.
    if (ok) {
        Statement read = Prepare(db_,
                                 "SELECT id, code_hash, name, blocked, balances, stamina_since, "
                                 "reward_day, reward_streak FROM accounts ORDER BY id");
        Statement write =
            Prepare(db_, "INSERT INTO accounts_columns (id, code_hash, name, blocked, " +
                             AccountColumnList() + ") VALUES (?1, ?2, ?3, ?4, " +
                             AccountParameterList(5) + ")");
        ok = read && write;
        while (ok && sqlite3_step(read.get()) == SQLITE_ROW) {
            Account a;
            a.id = sqlite3_column_int64(read.get(), 0);
            a.codeHash = Text(read.get(), 1);
            a.name = Text(read.get(), 2);
            a.blocked = sqlite3_column_int(read.get(), 3) != 0;
            // The record starts as zeros and takes at most its own size from the blob, so a
            // shorter or missing blob leaves the rest zero and a longer one is cut.
            BalancesRecord record{};
            const int size = sqlite3_column_bytes(read.get(), 4);
            if (const void* blob = sqlite3_column_blob(read.get(), 4); blob && size > 0)
                std::memcpy(record.data(), blob, std::min<std::size_t>(size, record.size()));
            DecodeBalances(record, a);
            // The older form kept these three beside the blob in columns of their own, so they are
            // read from there after the blob is decoded.
            a.staminaSince = sqlite3_column_int64(read.get(), 5);
            a.rewardDay = sqlite3_column_int64(read.get(), 6);
            a.rewardStreak = static_cast<std::uint8_t>(sqlite3_column_int(read.get(), 7));
            // The id is carried over unchanged, because rows in battles refer to accounts by it.
            sqlite3_bind_int64(write.get(), 1, a.id);
            BindText(write.get(), 2, a.codeHash);
            BindText(write.get(), 3, a.name);
            sqlite3_bind_int(write.get(), 4, a.blocked ? 1 : 0);
            BindColumns(write.get(), a, 5);
            ok = sqlite3_step(write.get()) == SQLITE_DONE;
            // A statement must be reset before it can be bound again. The old values need no
            // clearing, as each parameter is bound anew for the next account.
            sqlite3_reset(write.get());
            moved += ok ? 1 : 0;
        }
        if (!ok) error = sqlite3_errmsg(db_);
    }
    // The index of names goes with the old table and is made again; the battles keep referring
    // to "accounts".
    ok = ok && Exec(db_,
                    "DROP TABLE accounts; ALTER TABLE accounts_columns RENAME TO accounts; " +
                        std::string(kIndexAndBattles) +
                        "PRAGMA user_version=" + std::to_string(kAccountSchemaVersion),
                    &error);
    // In SQLite the dropped and renamed tables and user_version belong to the transaction too, so
    // the rollback brings the old form back with its version 0.
    if (!ok || !Exec(db_, "COMMIT", &error)) {
        Exec(db_, "ROLLBACK");
        return "accounts: cannot migrate " + file.string() + ": " + error +
               " (the file is left as it was)";
    }
    Debug::Log(
        "accounts: moved {} account(s) of {} into columns (schema version {}); the file "
        "as it was is kept as {}",
        moved, file.string(), kAccountSchemaVersion, copy.string());
    return {};
}

// May be called more than once: with no database open it changes nothing. Afterwards the Locked
// loads and saves find no statements and report failure.
void AccountStore::Close() {
    std::lock_guard lock(mutex_);
    statements_.reset();
    if (db_) sqlite3_close(db_);
    db_ = nullptr;
}

bool AccountStore::BeginLocked() {
    // IMMEDIATE: the write lock is ours from the first read, so another process (a `block`)
    // waits for our commit instead of making it fail.
    return db_ && Exec(db_, "BEGIN IMMEDIATE");
}

// True only when the commit went through. A failed commit can leave the transaction open, so it is
// rolled back as well; otherwise the next BEGIN would fail.
bool AccountStore::EndLocked(bool commit) {
    if (commit && Exec(db_, "COMMIT")) return true;
    if (commit) Debug::LogError("accounts: cannot commit: {}", sqlite3_errmsg(db_));
    Exec(db_, "ROLLBACK");
    return false;
}

std::optional<Account> AccountStore::LoadByIdLocked(std::int64_t id) {
    if (!statements_) return std::nullopt;
    Use use(statements_->byId);
    sqlite3_bind_int64(use.statement, 1, id);
    if (sqlite3_step(use.statement) != SQLITE_ROW) return std::nullopt;
    // The row is copied into the Account before `use` is destroyed and resets the statement.
    return ReadRow(use.statement);
}

std::optional<Account> AccountStore::LoadByHashLocked(const std::string& codeHash) {
    if (!statements_) return std::nullopt;
    Use use(statements_->byHash);
    BindText(use.statement, 1, codeHash);
    if (sqlite3_step(use.statement) != SQLITE_ROW) return std::nullopt;
    return ReadRow(use.statement);
}

// An id of 0 marks an account with no row yet and chooses the insert. The new id is not written
// back, so a caller that needs it loads the account again. Call it between BeginLocked and
// EndLocked, so that a failure can be undone with the rest.
bool AccountStore::SaveLocked(const Account& a) {
    if (!statements_) return false;
    const bool insert = a.id == 0;
    Use use(insert ? statements_->insert : statements_->update);
    if (insert) {
        BindText(use.statement, 1, a.codeHash);
        BindText(use.statement, 2, a.name);
        sqlite3_bind_int(use.statement, 3, a.blocked ? 1 : 0);
        BindColumns(use.statement, a, 4);
    } else {
        BindText(use.statement, 1, a.name);
        BindColumns(use.statement, a, 2);
        sqlite3_bind_int64(use.statement, 2 + static_cast<int>(AccountColumns().size()), a.id);
    }
    if (sqlite3_step(use.statement) != SQLITE_DONE) {
        Debug::LogError("accounts: cannot save account {}: {}", a.id, sqlite3_errmsg(db_));
        return false;
    }
    return true;
}

std::optional<Account> AccountStore::FindOrCreate(const std::string& codeHash,
                                                  const std::string& name,
                                                  const std::function<bool(Account&)>& change) {
    std::lock_guard lock(mutex_);
    if (!BeginLocked()) return std::nullopt;
    auto account = LoadByHashLocked(codeHash);
    bool ok = true;
    bool changed = false;
    if (!account) {
        // The new row is loaded back by its hash so that the returned account carries the id
        // SQLite gave it; a later save then updates it instead of inserting again.
        ok = SaveLocked(NewAccount(codeHash, name, clock_.NowSeconds()));
        if (ok) account = LoadByHashLocked(codeHash);
        ok = ok && account;
    } else if (account->name != name) {
        account->name = name;
        changed = true;
    }
    // `change` stands first on purpose: with `changed` on the left, a new name would short-circuit
    // the || and `change` would never run.
    if (ok && change) changed = change(*account) || changed;
    if (ok && changed) ok = SaveLocked(*account);
    // Creation, the new name and the edit stand or fall together. When nothing changed, this
    // commits an empty transaction and the account is still returned.
    if (!EndLocked(ok)) return std::nullopt;
    return account;
}

// A single SELECT is consistent by itself, so it needs no explicit transaction.
std::optional<Account> AccountStore::Load(std::int64_t id) {
    std::lock_guard lock(mutex_);
    return LoadByIdLocked(id);
}

std::optional<Account> AccountStore::Modify(std::int64_t id,
                                            const std::function<bool(Account&)>& change) {
    // The mutex is held while `change` runs and is not recursive, so `change` must not call back
    // into the store.
    std::lock_guard lock(mutex_);
    if (!BeginLocked()) return std::nullopt;
    auto account = LoadByIdLocked(id);
    // A missing account or a failed save leads to rollback and nullopt. When `change` returns
    // false the save is skipped and the account is still returned.
    const bool ok = account && (!change(*account) || SaveLocked(*account));
    if (!EndLocked(ok)) return std::nullopt;
    return account;
}

std::vector<std::int64_t> AccountStore::IdsByName(const std::string& name) {
    std::lock_guard lock(mutex_);
    // Names are not unique, so there may be several ids, lowest first; the list is empty when
    // there is no match or the query fails.
    std::vector<std::int64_t> ids;
    if (!db_) return ids;
    Statement s = Prepare(db_, "SELECT id FROM accounts WHERE name = ?1 ORDER BY id");
    if (!s) return ids;
    BindText(s.get(), 1, name);
    while (sqlite3_step(s.get()) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(s.get(), 0));
    return ids;
}

int AccountStore::BlockByName(const std::string& name) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s = Prepare(db_, "UPDATE accounts SET blocked = 1 WHERE name = ?1");
    if (!s) return 0;
    BindText(s.get(), 1, name);
    // Counts the rows matched, including those blocked before. The lone UPDATE is a transaction of
    // its own.
    return sqlite3_step(s.get()) == SQLITE_DONE ? sqlite3_changes(db_) : 0;
}

int AccountStore::BlockByHash(const std::string& codeHash) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s = Prepare(db_, "UPDATE accounts SET blocked = 1 WHERE code_hash = ?1");
    if (!s) return 0;
    BindText(s.get(), 1, codeHash);
    // code_hash is UNIQUE, so this is 1 when the account exists and 0 otherwise.
    return sqlite3_step(s.get()) == SQLITE_DONE ? sqlite3_changes(db_) : 0;
}

int AccountStore::AccountCount() {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s = Prepare(db_, "SELECT COUNT(*) FROM accounts");
    return s && sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

int AccountStore::BattlesCredited(std::int64_t id) {
    std::lock_guard lock(mutex_);
    if (!db_) return 0;
    Statement s = Prepare(db_, "SELECT COUNT(*) FROM battles WHERE account_id = ?1");
    if (!s) return 0;
    sqlite3_bind_int64(s.get(), 1, id);
    return sqlite3_step(s.get()) == SQLITE_ROW ? sqlite3_column_int(s.get(), 0) : 0;
}

void AccountStore::ApplyBattleResult(const BattleResult& result) {
    // Declared outside the locked block so that it outlives the lock. It stays empty on each early
    // return, and the master hears only of battles that were committed.
    std::function<void(std::int64_t)> notify;
    {
        std::lock_guard lock(mutex_);
        if (!BeginLocked()) return;
        auto account = LoadByIdLocked(result.accountId);
        // A result for an unknown account is dropped: no battle row is written, and nobody is
        // notified.
        if (!account) {
            EndLocked(false);
            return;
        }
        // The edit is made in memory first; the account and its battle row are then written in one
        // transaction, so neither is kept without the other.
        CreditBattle(*account, rules_, result);
        bool ok = SaveLocked(*account);
        if (Statement s = Prepare(
                db_,
                "INSERT INTO battles (account_id, ended, game_type, experience, money, kills, "
                "shots, head_shots, accuracy, awards) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, "
                "?10)")) {
            sqlite3_bind_int64(s.get(), 1, account->id);
            sqlite3_bind_int64(s.get(), 2, clock_.NowSeconds());
            sqlite3_bind_int(s.get(), 3, result.gameType);
            // These figures come from the account as CreditBattle left it, not from `result`, so
            // the battle row matches what was saved with the account.
            sqlite3_bind_int(s.get(), 4, account->battleXP);
            sqlite3_bind_int(s.get(), 5, account->battleMoney);
            sqlite3_bind_int(s.get(), 6, account->battleKills);
            sqlite3_bind_int(s.get(), 7, account->battleShots);
            sqlite3_bind_int(s.get(), 8, account->battleHeadShots);
            sqlite3_bind_int(s.get(), 9, account->battleAccuracy);
            sqlite3_bind_int(s.get(), 10, account->battleAwards);
            ok = ok && sqlite3_step(s.get()) == SQLITE_DONE;
        } else {
            ok = false;
        }
        if (!EndLocked(ok)) return;
        Debug::Log("Battle credited: account {} xp {} money {} kills {}", account->id,
                   account->battleXP, account->battleMoney, account->battleKills);
        // Copied under the lock, since SetBattleCreditedCallback may replace it from another
        // thread. It is called after the lock is released, so the callback may use the store
        // without deadlocking.
        notify = onCredited_;
    }
    if (notify) notify(result.accountId);
}

void AccountStore::SetBattleCreditedCallback(std::function<void(std::int64_t)> callback) {
    std::lock_guard lock(mutex_);
    onCredited_ = std::move(callback);
}

}  // namespace longshot::server
