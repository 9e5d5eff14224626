#pragma once
// How one reference server is run: the flags of longshot-server, or what an embedding app or a
// test sets. Every socket binds `bindAddress` exactly, because clients drop datagrams that come
// from any other source address than the one they sent to.
#include <cstdint>
#include <filesystem>
#include <string>

#include "common/BattleTuning.h"
#include "menu/content/GameConstants.h"

namespace longshot::server {

struct ServerOptions {
    std::string bindAddress = "127.0.0.1";
    std::uint16_t masterPort = 4999;   // fixed for clients; tests keep it
    std::uint16_t gamePort = 5000;     // fixed for clients; tests keep it
    std::uint16_t httpPort = 8080;     // content server; 0 = any free port (see ReferenceServer)
    std::filesystem::path dataDir;     // accounts.db and admin.sock live here; must be set
    int battleSeconds = Settings::timeGame;  // length of one battle, as the battle's clock shows it
    int botWaitSeconds = 3;            // how long a room waits for humans before bots fill it
    bool maintenance = false;          // every authentication is answered "maintenance"
    std::string requiredVersion;       // empty: the version this build gives the client
    std::filesystem::path bundlePath;  // the packed bundle; empty: the one this build packed
    std::filesystem::path levelsDir;   // firing positions; empty: the source tree's content/levels
    bool adminSocket = true;           // open the operator channel in dataDir
    BattleTuning battleTuning;         // the bots' rules and test aids (the game's by default)
};

// The application version the client of this build reports (the project version).
std::string DefaultRequiredVersion();

}  // namespace longshot::server
