#pragma once
// Accounts in SQLite ("accounts.db" in the data directory), keyed by the SHA-256 of the auth
// code: the display name and every field of the account in a column of its own (AccountSchema),
// and one row per battle credited. Every statement binds its values; every change is one
// transaction. A database of the older form (the balances record in a blob) is migrated once
// when it is opened, with a copy of it kept beside it.
//
// Thread-safe: the master calls it from its strand, the game server (battle results) from its own.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "common/BattleResult.h"
#include "common/ServerClock.h"
#include "master/Account.h"
#include "master/ContentRules.h"

struct sqlite3;

namespace longshot::server {

class AccountStore : public BattleResultSink {
public:
    AccountStore(const ContentRules& rules, const ServerClock& clock);
    ~AccountStore() override;
    AccountStore(const AccountStore&) = delete;
    AccountStore& operator=(const AccountStore&) = delete;

    // Opens (or creates, or migrates) the database. Empty on success, else the error; a damaged
    // database, or one of a schema newer than ours, is refused and left as it is.
    std::string Open(const std::filesystem::path& file);
    void Close();

    // The account of `codeHash`, made new when there is none; its name is updated to `name`.
    // `change`, when given, may edit it in the same transaction (saved when it returns true).
    std::optional<Account> FindOrCreate(const std::string& codeHash, const std::string& name,
                                        const std::function<bool(Account&)>& change = {});
    std::optional<Account> Load(std::int64_t id);
    // Loads the account, lets `change` edit it and saves it when `change` returns true, all in
    // one transaction. The account as it is afterwards, or nothing when there is no such account
    // or saving failed (then nothing of the change is kept).
    std::optional<Account> Modify(std::int64_t id, const std::function<bool(Account&)>& change);

    // Accounts by display name; accounts blocked by name or by code hash (how many).
    std::vector<std::int64_t> IdsByName(const std::string& name);
    int BlockByName(const std::string& name);
    int BlockByHash(const std::string& codeHash);
    int AccountCount();
    // The battles recorded as credited to the account (the battle results and the operator's
    // credit-battle alike).
    int BattlesCredited(std::int64_t id);

    // BattleResultSink: credits the battle and records it; then tells the master (callback).
    void ApplyBattleResult(const BattleResult& result) override;
    // Called after a battle was credited, outside our lock, on the caller's thread.
    void SetBattleCreditedCallback(std::function<void(std::int64_t accountId)> callback);

    struct Statements;

private:
    std::string MigrateLocked(const std::filesystem::path& file);
    bool SaveLocked(const Account& account);
    std::optional<Account> LoadByIdLocked(std::int64_t id);
    std::optional<Account> LoadByHashLocked(const std::string& codeHash);
    bool BeginLocked();
    bool EndLocked(bool commit);

    const ContentRules& rules_;
    const ServerClock& clock_;
    std::mutex mutex_;  // guards db_ and every statement
    sqlite3* db_ = nullptr;
    std::unique_ptr<Statements> statements_;  // prepared once the schema is in place
    std::function<void(std::int64_t)> onCredited_;
};

}  // namespace longshot::server
