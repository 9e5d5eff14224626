#pragma once
// The reference servers a client plays against when no master host is configured: started
// in-process on the local address (Config::localAddress, 127.0.0.1 by default: master 4999,
// game 5000, content on a free port, accounts in `<dataDir>/server`), or, when those ports already
// belong to a running longshot-server, that one. The chosen hosts go into the Config the game
// reads.
#include <filesystem>
#include <memory>
#include <string>

namespace longshot {

struct Config;

namespace server {
class ReferenceServer;
}

class EmbeddedServers {
public:
    EmbeddedServers();
    ~EmbeddedServers();  // Stop()
    EmbeddedServers(const EmbeddedServers&) = delete;
    EmbeddedServers& operator=(const EmbeddedServers&) = delete;

    // Fills config.masterHost and config.contentHost when the master host is empty; leaves a
    // configured deployment alone. Empty on success, else why the game has no server to play
    // against (the hosts are still set, so the game shows its own status screens).
    std::string Start(Config& config, int battleSeconds);
    void Stop();

    bool runningInProcess() const { return server_ != nullptr; }

private:
    std::unique_ptr<server::ReferenceServer> server_;
};

// The content port a standalone longshot-server serves on unless told otherwise.
inline constexpr unsigned kStandaloneContentPort = 8080;

}  // namespace longshot
