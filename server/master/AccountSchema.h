#pragma once
// The accounts table, declared once: every stored field of an Account with its column. The
// table's SQL, its reads and its writes are all made from this list, so a field is added here
// and nowhere else (and a new schema version with a migration step in AccountStore).
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "master/Account.h"

namespace longshot::server {

// PRAGMA user_version of the columns form. 0 is a new file, or the form before it, which kept
// the balances wire record in a blob; AccountStore migrates that one once at start.
inline constexpr int kAccountSchemaVersion = 1;

// One column of the accounts table after its identity columns (id, code_hash, name, blocked).
struct AccountColumn {
    std::string name;
    std::function<std::int64_t(const Account&)> read;
    std::function<void(Account&, std::int64_t)> write;
};
const std::vector<AccountColumn>& AccountColumns();

// "CREATE TABLE <table> (...)" of the columns form.
std::string AccountsTableSql(const std::string& table);
// "a, b, c" and "?first, ?first+1, ..." over AccountColumns(), for SELECT and INSERT.
std::string AccountColumnList();
std::string AccountParameterList(int first);
// "a = ?first, b = ?first+1, ..." for UPDATE.
std::string AccountAssignmentList(int first);

}  // namespace longshot::server
