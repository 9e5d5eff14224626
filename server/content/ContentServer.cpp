#include "content/ContentServer.h"

#include <sys/socket.h>

#include <chrono>

#include <httplib.h>

#include "menu/content/ContentFiles.h"
#include "platform/log/Log.h"

namespace longshot::server {

namespace {

// Each connection holds a worker from its first byte to its last, however slowly its client
// sends or reads: a client that stalls is cut after these, and a kept-alive connection serves a
// few downloads and then makes room for others.
constexpr std::chrono::seconds kReadTimeout{2};
constexpr std::chrono::seconds kWriteTimeout{5};
constexpr std::chrono::seconds kKeepAliveTimeout{2};
constexpr std::size_t kKeepAliveRequests = 5;
// Enough workers that hundreds of stalled connections, each held up to the time-outs above,
// still leave workers free for the players who are downloading.
constexpr std::size_t kWorkers = 384;

}  // namespace

ContentServer::ContentServer() = default;
ContentServer::~ContentServer() {
    Stop();
}

std::string ContentServer::Start(const std::string& address, std::uint16_t port,
                                 std::string bundleBytes) {
    if (server_) return "content: already running";
    bundle_ = std::move(bundleBytes);
    server_ = std::make_unique<httplib::Server>();
    server_->new_task_queue = [] { return new httplib::ThreadPool(kWorkers); };
    server_->set_read_timeout(kReadTimeout);
    server_->set_write_timeout(kWriteTimeout);
    server_->set_keep_alive_timeout(kKeepAliveTimeout.count());
    server_->set_keep_alive_max_count(kKeepAliveRequests);
    server_->Get(std::string(kBundleUrlPath),
                 [this](const httplib::Request& request, httplib::Response& response) {
                     response.set_content(bundle_, "application/octet-stream");
                     // Only a whole bundle sent is a download: not a part of it, and not a HEAD
                     // (the library routes those here too), which sends no body.
                     if (request.method == "GET" && request.ranges.empty()) {
                         const std::uint64_t n = ++downloads_;
                         Debug::Log("Bundle download {} served to {} ({} bytes)", n,
                                    request.remote_addr, bundle_.size());
                     }
                 });
    // The library's default also sets SO_REUSEPORT, which would let a second server share the
    // port silently; a taken port must be an error instead.
    socket_t listening = INVALID_SOCKET;
    server_->set_socket_options([&listening](socket_t sock) {
        int yes = 1;
        setsockopt(sock, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
        listening = sock;
    });
    int bound = 0;
    if (port == 0) {
        bound = server_->bind_to_any_port(address);
    } else if (server_->bind_to_port(address, port)) {
        bound = port;
    }
    if (bound <= 0) {
        server_.reset();
        return "content: cannot bind " + address + ":" + std::to_string(port);
    }
    // The library listens with a backlog of 5: a burst of connections (players arriving
    // together, or the stalled ones) would have its handshakes dropped and retried a second or
    // more later. Listening again on the same socket only widens the backlog.
    if (listening != INVALID_SOCKET) ::listen(listening, SOMAXCONN);
    port_ = static_cast<std::uint16_t>(bound);
    // The socket already listens: connections wait in its backlog until the loop accepts them.
    thread_ = std::thread([server = server_.get()] { server->listen_after_bind(); });
    // stop() only reaches a loop that has started: wait for it, or a quick Stop would hang.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    address_ = address;
    return {};
}

void ContentServer::Announce() const {
    Debug::Log("Content server on http://{}:{}{}", address_, port(), kBundleUrlPath);
}

void ContentServer::Stop() {
    if (!server_) return;
    server_->stop();
    if (thread_.joinable()) thread_.join();
    server_.reset();
    port_ = 0;
}

}  // namespace longshot::server
