/*
 * Builds one ordered list of columns, each pairing a name with a function that reads an Account
 * field as a 64-bit integer and one that writes it back. MakeColumns fills the list through
 * AddField for single fields and AddEach for arrays, and AccountColumns keeps it for later calls.
 * The SQL helpers run over the same list through Joined, so names, parameter numbers and bound
 * values agree by position.
 */
#include "master/AccountSchema.h"

#include <type_traits>
#include <utility>

namespace longshot::server {

namespace {

// Member is a template argument, so the two lambdas capture nothing, and the field's own type is
// known for the cast on the way back.
template <auto Member>
void AddField(std::vector<AccountColumn>& columns, std::string name) {
    using Field = std::remove_reference_t<decltype(std::declval<Account&>().*Member)>;
    columns.push_back({std::move(name),
                       [](const Account& a) { return static_cast<std::int64_t>(a.*Member); },
                       [](Account& a, std::int64_t v) { a.*Member = static_cast<Field>(v); }});
}

// One column per element: `prefix` followed by what `suffix` makes of the element's index.
template <auto Member>
void AddEach(std::vector<AccountColumn>& columns, const std::string& prefix,
             std::string (*suffix)(int)) {
    using Array = std::remove_reference_t<decltype(std::declval<Account&>().*Member)>;
    using Element = typename Array::value_type;
    // The length comes from the array's type, so a longer array in Account gives the table's SQL
    // more columns.
    for (int i = 0; i < static_cast<int>(std::tuple_size_v<Array>); ++i)
        columns.push_back(
            {prefix + suffix(i),
             [i](const Account& a) { return static_cast<std::int64_t>((a.*Member)[i]); },
             [i](Account& a, std::int64_t v) { (a.*Member)[i] = static_cast<Element>(v); }});
}

std::string Index(int i) {
    return std::to_string(i);
}
// gunWear and gunUpgrades hold 7 guns of each type: "TYPE_GUN".
std::string TypeAndGun(int i) {
    // Element 9 gives "1_2": 9 / 7 is type 1 and 9 % 7 is gun 2.
    return std::to_string(i / 7) + "_" + std::to_string(i % 7);
}

// The order here fixes each column's place in the SELECT list and its parameter number; rows are
// read by position, not by name.
std::vector<AccountColumn> MakeColumns() {
    std::vector<AccountColumn> c;
    AddField<&Account::usd>(c, "usd");
    AddField<&Account::crystals>(c, "crystals");
    AddField<&Account::xp>(c, "xp");
    AddField<&Account::level>(c, "level");
    AddEach<&Account::equippedGun>(c, "equipped_gun_", Index);
    AddField<&Account::equippedCamo>(c, "equipped_camo");
    AddEach<&Account::camoOwned>(c, "camo_battles_", Index);
    AddEach<&Account::gunsOwned>(c, "guns_owned_", Index);
    AddEach<&Account::gunWear>(c, "gun_wear_", TypeAndGun);
    AddEach<&Account::gunUpgrades>(c, "gun_upgrades_", TypeAndGun);
    AddField<&Account::stamina>(c, "stamina");
    AddField<&Account::skillTactics>(c, "skill_tactics");
    AddField<&Account::skillMechanics>(c, "skill_mechanics");
    AddField<&Account::skillStealth>(c, "skill_stealth");
    AddField<&Account::battleXP>(c, "battle_xp");
    AddField<&Account::battleMoney>(c, "battle_money");
    AddField<&Account::battleKills>(c, "battle_kills");
    AddField<&Account::battleShots>(c, "battle_shots");
    AddField<&Account::battleHeadShots>(c, "battle_head_shots");
    AddField<&Account::battleAccuracy>(c, "battle_accuracy");
    AddField<&Account::battleAwards>(c, "battle_awards");
    AddField<&Account::typeReward>(c, "type_reward");
    AddField<&Account::staminaSince>(c, "stamina_since");
    AddField<&Account::rewardDay>(c, "reward_day");
    AddField<&Account::rewardStreak>(c, "reward_streak");
    return c;
}

template <class Item>
std::string Joined(Item&& item) {
    std::string out;
    const auto& columns = AccountColumns();
    for (std::size_t i = 0; i < columns.size(); ++i) {
        if (i) out += ", ";
        out += item(columns[i], static_cast<int>(i));
    }
    return out;
}

}  // namespace

// Built on the first call and shared from then on; C++ makes this initialisation thread-safe, and
// the reference stays valid afterwards.
const std::vector<AccountColumn>& AccountColumns() {
    static const std::vector<AccountColumn> columns = MakeColumns();
    return columns;
}

std::string AccountsTableSql(const std::string& table) {
    // Short lines: the whole schema stays on the database's first page.
    return "CREATE TABLE " + table +
           " (id INTEGER PRIMARY KEY, code_hash TEXT NOT NULL UNIQUE, name TEXT NOT NULL, "
           "blocked INTEGER NOT NULL DEFAULT 0, " +
           Joined([](const AccountColumn& c, int) { return c.name + " INTEGER NOT NULL"; }) + ")";
}

std::string AccountColumnList() {
    return Joined([](const AccountColumn& c, int) { return c.name; });
}

// With first = 4 this gives "?4, ?5, ...", which leaves ?1 to ?3 for the caller's own values.
std::string AccountParameterList(int first) {
    return Joined([first](const AccountColumn&, int i) { return "?" + std::to_string(first + i); });
}

// With first = 2 the list starts "usd = ?2, crystals = ?3".
std::string AccountAssignmentList(int first) {
    return Joined([first](const AccountColumn& c, int i) {
        return c.name + " = ?" + std::to_string(first + i);
    });
}

}  // namespace longshot::server
