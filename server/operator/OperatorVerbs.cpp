#include "operator/OperatorVerbs.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <span>
#include <sstream>
#include <vector>

#include "content/ContentServer.h"
#include "game/GameServer.h"
#include "master/AccountRules.h"
#include "master/AccountStore.h"
#include "master/MasterServer.h"
#include "platform/log/Log.h"

namespace longshot::server {

namespace {

// Whole numbers of an operator's command, each within [0, maximum[i]]; nullopt for anything else.
std::optional<std::vector<int>> Numbers(std::istringstream& words, std::span<const int> maximum) {
    std::vector<int> numbers;
    for (std::string word; words >> word;) {
        int value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        if (error != std::errc() || end != word.data() + word.size() ||
            numbers.size() >= maximum.size() || value < 0 || value > maximum[numbers.size()])
            return std::nullopt;
        numbers.push_back(value);
    }
    return numbers;
}

}  // namespace

OperatorVerbs::OperatorVerbs(const ServerOptions& options, ServerClock& clock,
                             AccountStore& accounts, MasterServer& master, GameServer& game,
                             const ContentServer& content)
    : options_(options),
      clock_(clock),
      accounts_(accounts),
      master_(master),
      game_(game),
      content_(content) {}

std::string OperatorVerbs::Execute(const std::string& line) {
    const auto space = line.find(' ');
    const std::string command = line.substr(0, space);
    std::string argument = space == std::string::npos ? std::string() : line.substr(space + 1);
    while (!argument.empty() && argument.back() == ' ') argument.pop_back();
    if (command == "status") return Status();
    if (command == "block" && !argument.empty()) return Block(argument);
    if (command == "disconnect" && !argument.empty()) return Disconnect(argument);
    if (command == "advance-clock") return AdvanceClock(argument);
    if (command == "credit-battle") return CreditBattle(argument);
    if (command == "set-wear") return SetWear(argument);
    if (command == "bot-hit-percent") return BotHitPercent(argument);
    if (command == "account-counts" && !argument.empty()) return AccountCounts(argument);
    return "error: unknown command; use block NAME, disconnect NAME|all, advance-clock HOURS, "
           "credit-battle NAME XP DOLLARS SHOTS [GAMETYPE], set-wear NAME TYPE GUN WEAR, "
           "bot-hit-percent PERCENT|league, account-counts NAME, status";
}

std::string OperatorVerbs::Status() {
    const MasterCounters m = master_.Counters();
    const GameCounters g = game_.Counters();
    return "sessions " + std::to_string(m.sessions) + ", online " +
           std::to_string(m.authenticatedSessions) + ", sessions dropped unsigned " +
           std::to_string(m.waitingDropped) + ", sessions refused " +
           std::to_string(m.sessionsRefused) + ", accounts " +
           std::to_string(accounts_.AccountCount()) + ", authentications " +
           std::to_string(m.authentications) + ", matches " + std::to_string(m.matchesSent) +
           ", clock +" + std::to_string(clock_.OffsetSeconds() / 3600) + "h" +
           (options_.maintenance ? ", maintenance" : "") + ", battles " +
           std::to_string(g.activeBattles) + ", hits " + std::to_string(g.hitsSettled) +
           ", misses " + std::to_string(g.missesSettled) + ", downloads " +
           std::to_string(content_.downloads()) + ", http port " + std::to_string(content_.port()) +
           ", players in battle " + std::to_string(g.playersInBattle) + ", datagrams in " +
           std::to_string(m.datagramsIn + g.datagramsIn);
}

std::string OperatorVerbs::Block(const std::string& name) {
    const int blocked = accounts_.BlockByName(name);
    master_.DisconnectAccounts(accounts_.IdsByName(name));
    Debug::Log("Blocked {} account(s) named \"{}\"", blocked, name);
    return "blocked " + std::to_string(blocked);
}

std::string OperatorVerbs::Disconnect(const std::string& nameOrAll) {
    const int count = nameOrAll == "all"
                          ? master_.DisconnectAll()
                          : master_.DisconnectAccounts(accounts_.IdsByName(nameOrAll));
    Debug::Log("Disconnected {} session(s) for \"{}\"", count, nameOrAll);
    return "disconnected " + std::to_string(count);
}

std::string OperatorVerbs::AdvanceClock(const std::string& argument) {
    double hours = 0;
    const auto [end, error] =
        std::from_chars(argument.data(), argument.data() + argument.size(), hours);
    if (error != std::errc() || end != argument.data() + argument.size() || !(hours > 0) ||
        hours > 24.0 * 3650)
        return "error: advance-clock takes a positive number of hours";
    clock_.Advance(std::chrono::seconds(static_cast<std::int64_t>(std::llround(hours * 3600))));
    Debug::Log("Clock advanced by {} h (now +{} s)", argument, clock_.OffsetSeconds());
    return "clock +" + std::to_string(clock_.OffsetSeconds()) + " s";
}

// "NAME XP DOLLARS SHOTS [GAMETYPE]": a battle of the accounts named NAME, as if played through:
// its stamina and camouflage rental taken as when the room forms, then its results credited as
// the game server credits them (the shots wear the gun of the game type's range). For tests and
// operators who need an account's progress without playing.
std::string OperatorVerbs::CreditBattle(const std::string& argument) {
    constexpr const char* kUsage =
        "error: credit-battle takes NAME XP DOLLARS SHOTS [GAMETYPE] (numbers 0..65535, game "
        "type 0..8)";
    static constexpr int kMaximum[] = {0xFFFF, 0xFFFF, 0xFFFF, 8};
    std::istringstream words(argument);
    std::string name;
    words >> name;
    const auto parsed = Numbers(words, kMaximum);
    if (name.empty() || !parsed || parsed->size() < 3) return kUsage;
    const std::vector<int>& numbers = *parsed;
    const std::vector<std::int64_t> ids = accounts_.IdsByName(name);
    const std::int64_t now = clock_.NowSeconds();
    for (std::int64_t id : ids) {
        accounts_.Modify(id, [now](Account& a) {
            StartBattle(a, now);
            return true;
        });
        BattleResult result;
        result.accountId = id;
        result.experience = numbers[0];
        result.money = numbers[1];
        result.shots = numbers[2];
        result.gameType = numbers.size() == 4 ? numbers[3] : 0;
        accounts_.ApplyBattleResult(result);  // the master sends the balances that follow
    }
    Debug::Log("Battle credited by the operator to {} account(s) named \"{}\"", ids.size(), name);
    return "credited " + std::to_string(ids.size());
}

// "NAME TYPE GUN WEAR": the wear of gun GUN (0..6) of gun type TYPE (0..2) of the accounts named
// NAME, as if that many shots had been fired with it; a connected player gets the balances at
// once. For tests and operators who need a worn gun.
std::string OperatorVerbs::SetWear(const std::string& argument) {
    constexpr const char* kUsage =
        "error: set-wear takes NAME TYPE GUN WEAR (type 0..2, gun 0..6, wear 0..255)";
    static constexpr int kMaximum[] = {2, 6, 255};
    std::istringstream words(argument);
    std::string name;
    words >> name;
    const auto numbers = Numbers(words, kMaximum);
    if (name.empty() || !numbers || numbers->size() != 3) return kUsage;
    const int type = (*numbers)[0], gun = (*numbers)[1];
    const auto wear = static_cast<std::uint8_t>((*numbers)[2]);
    const std::vector<std::int64_t> ids = accounts_.IdsByName(name);
    for (std::int64_t id : ids) {
        accounts_.Modify(id, [&](Account& a) {
            a.gunWear[GunIndex(type, gun)] = wear;
            return true;
        });
        master_.OnBattleCredited(id);
    }
    Debug::Log("Wear of gun {} of type {} set to {} by the operator for {} account(s) named \"{}\"",
               gun, type, wear, ids.size(), name);
    return "set " + std::to_string(ids.size());
}

// "PERCENT|league": how often the bots hit from now on, in every battle; "league" restores the
// league's odds.
std::string OperatorVerbs::BotHitPercent(const std::string& argument) {
    int percent = -1;
    if (argument != "league") {
        static constexpr int kMaximum[] = {100};
        std::istringstream words(argument);
        const auto numbers = Numbers(words, kMaximum);
        if (!numbers || numbers->size() != 1)
            return "error: bot-hit-percent takes a percentage 0..100 or league";
        percent = (*numbers)[0];
    }
    game_.SetBotHitPercent(percent);
    Debug::Log("Bots hit {} from now on",
               percent < 0 ? "at the league's odds" : std::to_string(percent) + " % of shots");
    return percent < 0 ? "bots hit at the league's odds" : "bots hit " + argument + " %";
}

// "NAME": for the accounts named NAME together, the battles credited and the reliable requests
// their clients had handled here, master and game server together. A request counts once
// however many copies came, though every copy is acknowledged, so this is what a client counts
// as acknowledged (its first acknowledgement ends the request); the two part only by a request
// handled whose acknowledgement had not reached the client when it moved to the other server
// or quit, forgetting it. A refused sign-in belongs to no account and is not counted.
std::string OperatorVerbs::AccountCounts(const std::string& name) {
    const std::vector<std::int64_t> ids = accounts_.IdsByName(name);
    std::uint64_t battles = 0, requests = 0;
    for (std::int64_t id : ids) {
        battles += static_cast<std::uint64_t>(accounts_.BattlesCredited(id));
        requests += master_.RequestsAccepted(id) + game_.RequestsAccepted(id);
    }
    return "accounts " + std::to_string(ids.size()) + ", battles credited " +
           std::to_string(battles) + ", requests accepted " + std::to_string(requests);
}

}  // namespace longshot::server
