#pragma once
// The whole reference server in one object: the master (UDP 4999), the game server (UDP 5000)
// and the content server (HTTP) on one bind address, on an io_context and threads of its own.
// No globals and no exit(): the client app runs it in-process, tests run several side by side.
#include <cstdint>
#include <memory>
#include <string>

#include "common/ServerClock.h"
#include "common/ServerOptions.h"

namespace longshot::server {

class ReferenceServer {
public:
    explicit ReferenceServer(ServerOptions options);
    ~ReferenceServer();  // Stop()
    ReferenceServer(const ReferenceServer&) = delete;
    ReferenceServer& operator=(const ReferenceServer&) = delete;

    // Opens the database, binds every socket and starts serving. Empty on success, else why not
    // (nothing is left running then).
    std::string Start();
    // Stops serving and joins every thread. Safe to call twice.
    void Stop();

    const ServerOptions& options() const;
    // The HTTP port really bound (the one asked for, or the one picked for port 0); 0 before Start.
    std::uint16_t httpPort() const;
    // Bundle downloads served in full since Start.
    std::uint64_t bundleDownloads() const;
    ServerClock& clock();

    struct Parts;  // the master, game and content servers and what they share

private:
    std::unique_ptr<Parts> parts_;
};

}  // namespace longshot::server
