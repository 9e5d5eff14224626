#pragma once
// The whole reference server in one object: the master (UDP 4999), the game server (UDP 5000)
// and the content server (HTTP) on one bind address, on an io_context and threads of its own,
// with the operators' verbs behind a channel in the data directory. It only puts the parts
// together, starts and stops them. No globals and no exit(): the client app runs it in-process,
// tests run several side by side on their own addresses.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include "common/ServerClock.h"
#include "common/ServerOptions.h"

namespace longshot::server {

class MasterServer;
class GameServer;
class AccountStore;

// Makes the data directory owner-only (0700) when it does not exist yet; an existing one is left
// as it is, since it may be shared (--data-dir /tmp or .). Empty on success, else why not.
std::string PrepareDataDir(const std::filesystem::path& dataDir);

class ReferenceServer {
public:
    explicit ReferenceServer(ServerOptions options);
    ~ReferenceServer();  // Stop()
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // Reads the bundle, opens the database, binds every socket and starts serving. Empty on
    // success, else why not (nothing is left running then).
    std::string Start();
    // Stops serving and joins every thread. Safe to call twice.
    void Stop();
    bool running() const;

    const ServerOptions& options() const;
    // The HTTP port really bound (the one asked for, or the one picked for port 0); 0 before Start.
    std::uint16_t httpPort() const;
    // Bundle downloads served in full since Start.
    std::uint64_t bundleDownloads() const;
    std::uint16_t bundleVersion() const;
    ServerClock& clock();

    // One operator command line (OperatorVerbs), as the admin channel runs it; the answer line.
    std::string Execute(const std::string& line);

    // The parts, for tests and the embedding app; only while running.
    MasterServer& master();
    GameServer& game();
    AccountStore& accounts();

    struct Parts;

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace longshot::server
