#pragma once
// The operators' verbs, one command line at a time as the admin channel hands them over:
//   block NAME                       mark the accounts named NAME blocked and drop their players
//   disconnect NAME|all              drop the players (they reconnect at once)
//   advance-clock HOURS              move the server's clock on (stamina, the daily reward)
//   credit-battle NAME XP DOLLARS SHOTS [GAMETYPE]   a battle as if played through
//   set-wear NAME TYPE GUN WEAR      the wear of one gun
//   bot-hit-percent PERCENT|league   how often the bots hit
//   account-counts NAME              what the server did for the accounts named NAME
//   status                           one line of counters
// Each answers one line; a bad line is answered with "error: ..." and changes nothing. Called
// on the admin channel's thread (or a test's), never on a server's own.
#include <string>

#include "common/ServerClock.h"
#include "common/ServerOptions.h"

namespace longshot::server {

class AccountStore;
class ContentServer;
class GameServer;
class MasterServer;

class OperatorVerbs {
public:
    OperatorVerbs(const ServerOptions& options, ServerClock& clock, AccountStore& accounts,
                  MasterServer& master, GameServer& game, const ContentServer& content);

    std::string Execute(const std::string& line);

private:
    std::string Status();
    std::string Block(const std::string& name);
    std::string Disconnect(const std::string& nameOrAll);
    std::string AdvanceClock(const std::string& argument);
    std::string CreditBattle(const std::string& argument);
    std::string SetWear(const std::string& argument);
    std::string BotHitPercent(const std::string& argument);
    std::string AccountCounts(const std::string& name);

    const ServerOptions& options_;
    ServerClock& clock_;
    AccountStore& accounts_;
    MasterServer& master_;
    GameServer& game_;
    const ContentServer& content_;
};

}  // namespace longshot::server
