// The accounts database of the form before columns (each account's balances record in a blob),
// as the master of that time wrote it (fixtures/accounts-before-columns.db), opened by today's
// store: moved once into columns with every field as it was, the old file kept beside it; and a
// database of a newer schema refused and left as it is.
#include <sqlite3.h>

#include <fstream>
#include <iterator>

#include <gtest/gtest.h>

#include "master/AccountSchema.h"
#include "master/AccountStore.h"
#include "master/Sha256.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"

namespace longshot::server {
namespace {

const std::filesystem::path kFixture =
    std::filesystem::path(LONGSHOT_FIXTURES_DIR) / "accounts-before-columns.db";

std::string Bytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::int64_t Number(const std::filesystem::path& db, const std::string& sql) {
    sqlite3* handle = nullptr;
    sqlite3_open(db.c_str(), &handle);
    sqlite3_stmt* s = nullptr;
    std::int64_t n = -1;
    if (sqlite3_prepare_v2(handle, sql.c_str(), -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
        n = sqlite3_column_int64(s, 0);
    sqlite3_finalize(s);
    sqlite3_close(handle);
    return n;
}

// Ann as the fixture's writer set her, field by field.
Account Ann() {
    Account x;
    x.id = 1;
    x.codeHash = Sha256Hex("fixture-code-ann");
    x.name = "Ann";
    x.usd = 0xFEDCBA;
    x.crystals = 1234;
    x.xp = 70000;
    x.level = 17;
    x.equippedGun = {3, 7, 1};
    x.equippedCamo = 4;
    for (int i = 0; i < kCamoSlots; ++i) x.camoOwned[i] = static_cast<std::uint8_t>(i * 25);
    x.gunsOwned = {0x05, 0x7F, 0x41};
    for (int i = 0; i < 21; ++i) x.gunWear[i] = static_cast<std::uint8_t>(i * 12);
    for (int i = 0; i < 21; ++i) x.gunUpgrades[i] = static_cast<std::uint16_t>(i * 3001 % 0x8000);
    x.stamina = 42;
    x.skillTactics = 3;
    x.skillMechanics = 7;
    x.skillStealth = 11;
    x.battleXP = 0xABCD;
    x.battleMoney = 999;
    x.battleKills = 9;
    x.battleShots = 200;
    x.battleHeadShots = 4;
    x.battleAccuracy = 77;
    x.battleAwards = 5;
    x.typeReward = 3;
    x.staminaSince = 1700000000;
    x.rewardDay = 19700;
    x.rewardStreak = 3;
    return x;
}

// "usd: got 1 want 2; ..." over every stored column.
std::string Differences(const Account& got, const Account& want) {
    std::string out;
    if (got.id != want.id) out += "id; ";
    if (got.codeHash != want.codeHash) out += "code_hash; ";
    if (got.name != want.name) out += "name: got " + got.name + "; ";
    if (got.blocked != want.blocked) out += "blocked; ";
    for (const AccountColumn& c : AccountColumns())
        if (c.read(got) != c.read(want))
            out += c.name + ": got " + std::to_string(c.read(got)) + " want " +
                   std::to_string(c.read(want)) + "; ";
    return out;
}

TEST(AccountMigration, MovesEveryFieldIntoColumnsOnceAndKeepsTheOldFile) {
    test::TempDir dir;
    const auto file = dir / "accounts.db";
    std::filesystem::copy_file(kFixture, file);
    const std::string before = Bytes(file);
    ContentRules rules;
    ServerClock clock;
    Logging::Memory().Clear();
    {
        AccountStore store(rules, clock);
        ASSERT_EQ(store.Open(file), "");
        EXPECT_EQ(Differences(*store.Load(1), Ann()), "");

        Account bo = NewAccount(Sha256Hex("fixture-code-bo"), "Bo O'Neil", 1700000100);
        bo.id = 2;
        bo.usd += 340;  // the battle credited to him: 120 xp, 340 dollars, 15 shots of game type 1
        bo.xp = 120;
        bo.battleXP = 120;
        bo.battleMoney = 340;
        bo.battleShots = 15;
        bo.gunWear[GunIndex(1, 0)] = 15;
        EXPECT_EQ(Differences(*store.Load(2), bo), "");
        EXPECT_TRUE(store.Load(3)->blocked);
        EXPECT_EQ(store.IdsByName("Cy"), std::vector<std::int64_t>{3}) << "the index of names";
        // Still keyed by the hash, and new accounts come after the old ones.
        EXPECT_EQ(store.FindOrCreate(Sha256Hex("fixture-code-ann"), "Ann")->id, 1);
        EXPECT_EQ(store.FindOrCreate(Sha256Hex("new-code"), "Dee")->id, 4);
    }
    EXPECT_TRUE(Logging::Memory().Contains("moved 3 account(s) of " + file.string()));
    EXPECT_TRUE(Bytes(dir / "accounts.db.v0") == before) << "the old file is kept beside it";
    EXPECT_EQ(Number(file, "PRAGMA user_version"), kAccountSchemaVersion);
    EXPECT_EQ(Number(file,
                     "SELECT COUNT(*) FROM pragma_table_info('accounts') WHERE name = "
                     "'balances'"),
              0);
    EXPECT_EQ(Number(file, "SELECT money FROM battles WHERE account_id = 2"), 340);
    EXPECT_EQ(Number(file, "SELECT COUNT(*) FROM sqlite_schema WHERE name = 'accounts_by_name'"),
              1);

    // Once: the next start finds columns and neither moves nor copies anything.
    Logging::Memory().Clear();
    AccountStore again(rules, clock);
    ASSERT_EQ(again.Open(file), "");
    EXPECT_EQ(Differences(*again.Load(1), Ann()), "");
    EXPECT_FALSE(Logging::Memory().Contains("moved"));
    EXPECT_FALSE(std::filesystem::exists(dir / "accounts.db.v0.1"));
}

TEST(AccountMigration, RefusesADatabaseOfANewerSchemaAndLeavesItAsItIs) {
    test::TempDir dir;
    const auto file = dir / "accounts.db";
    ContentRules rules;
    ServerClock clock;
    {
        AccountStore store(rules, clock);
        ASSERT_EQ(store.Open(file), "");
        ASSERT_TRUE(store.FindOrCreate(Sha256Hex("code"), "Eve"));
    }
    sqlite3* handle = nullptr;
    sqlite3_open(file.c_str(), &handle);
    const std::string newer = "PRAGMA user_version=" + std::to_string(kAccountSchemaVersion + 1);
    sqlite3_exec(handle, newer.c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(handle);
    const std::string before = Bytes(file);

    AccountStore store(rules, clock);
    const std::string error = store.Open(file);
    EXPECT_NE(error.find(file.string() + " has schema version " +
                         std::to_string(kAccountSchemaVersion + 1)),
              std::string::npos)
        << error;
    EXPECT_EQ(store.FindOrCreate(Sha256Hex("code"), "Eve"), std::nullopt);
    EXPECT_TRUE(Bytes(file) == before);
    EXPECT_FALSE(std::filesystem::exists(dir / "accounts.db.v0"));
}

}  // namespace
}  // namespace longshot::server
