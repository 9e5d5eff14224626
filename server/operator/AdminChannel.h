#pragma once
// The operators' channel: a Unix socket "admin/admin.sock" in the data directory, readable and
// writable by its owner only, in a subdirectory of our own that only its owner may enter (the
// data directory itself may be shared, as --data-dir /tmp or . would be). It takes one command
// line per connection and answers one line. Connections from another user are refused. Runs its
// own thread.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include <asio/io_context.hpp>
#include <asio/local/stream_protocol.hpp>

namespace longshot::server {

inline constexpr const char* kAdminDirName = "admin";
inline constexpr const char* kAdminSocketName = "admin.sock";

// Where the socket of the server with this data directory lives.
std::filesystem::path AdminSocketPath(const std::filesystem::path& dataDir);

class AdminChannel {
public:
    // Runs one command line, returns the answer line. Called on the channel's thread.
    using Executor = std::function<std::string(const std::string& line)>;

    explicit AdminChannel(Executor executor);
    ~AdminChannel();  // Stop()
    AdminChannel(const AdminChannel&) = delete;
    AdminChannel& operator=(const AdminChannel&) = delete;

    // Listens on AdminSocketPath(dataDir), making its directory (0700) when it is missing. A
    // socket file left by a server that is gone is replaced; one that still answers means another
    // server uses this data directory. Empty on success.
    std::string Start(const std::filesystem::path& dataDir);
    void Stop();

private:
    void Accept();

    Executor executor_;
    asio::io_context context_;
    std::unique_ptr<asio::local::stream_protocol::acceptor> acceptor_;
    std::filesystem::path path_;
    std::thread thread_;
};

// The operator's side: sends `line` to the server whose data directory is `dataDir` and puts its
// answer in `reply`. False (with the reason in `reply`) when no server answers there.
bool SendAdminCommand(const std::filesystem::path& dataDir, const std::string& line,
                      std::string& reply);

}  // namespace longshot::server
