#pragma once
// The game server on UDP 5000 of the bind address: one socket, one strand, a 100 ms tick that
// runs the matchmaker and every battle. The master queues searches through matchmaker() and
// takes the finished battles' results through the BattleResultSink it passes in.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include <asio/io_context.hpp>

#include "common/BattleResult.h"
#include "common/ServerOptions.h"
#include "game/GameCounters.h"
#include "game/Matchmaker.h"

namespace longshot::server {

class GameServer {
public:
    // `context` is run by the owner's threads; everything of ours runs on a strand of it.
    GameServer(asio::io_context& context, const ServerOptions& options, BattleResultSink& results);
    ~GameServer();  // Stop()
    GameServer(const GameServer&) = delete;
    GameServer& operator=(const GameServer&) = delete;

    // Reads the firing positions, binds bindAddress:gamePort and starts the tick. Empty on
    // success, else why not (nothing left running).
    std::string Start();
    // Logs where it listens (see MasterServer::Announce).
    void Announce() const;
    // Closes the socket and stops the tick; waits until no handler of ours runs. Safe twice.
    void Stop();

    Matchmaker& matchmaker();
    // The bots' hit chance from now on, in every battle (GameRooms::SetBotHitPercent); callable
    // from any thread, applied on the strand.
    void SetBotHitPercent(int percent);
    // A consistent copy, readable from any thread.
    GameCounters Counters() const;
    // GameRooms::RequestsAccepted, from any thread but our strand's; 0 when not running.
    std::uint64_t RequestsAccepted(std::int64_t accountId) const;

    struct Impl;

private:
    std::shared_ptr<Impl> impl_;
};

}  // namespace longshot::server
