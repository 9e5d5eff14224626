#include "app/EmbeddedServers.h"

#include "ReferenceServer.h"
#include "menu/content/ContentFiles.h"
#include "platform/config/Config.h"
#include "platform/log/Log.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdint>

namespace longshot {
namespace {

// Whether some process holds this UDP port on the address (a bind attempt that fails).
bool UdpPortTaken(const std::string& host, std::uint16_t port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0) return false;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    ::inet_pton(AF_INET, host.c_str(), &address.sin_addr);
    const bool taken = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0;
    ::close(fd);
    return taken;
}

// A running longshot-server answers for its bundle on its default content port. One byte is
// asked for: a partial answer does not count as a download there.
bool StandaloneContentAnswers(const std::string& host) {
    httplib::Client client(host, kStandaloneContentPort);
    client.set_connection_timeout(0, 300'000);
    client.set_read_timeout(1, 0);
    const auto answer = client.Get(std::string(kBundleUrlPath), {{"Range", "bytes=0-0"}});
    return answer && (answer->status == 200 || answer->status == 206);
}

}  // namespace

EmbeddedServers::EmbeddedServers() = default;

EmbeddedServers::~EmbeddedServers() {
    Stop();
}

std::string EmbeddedServers::Start(Config& config, int battleSeconds) {
    if (!config.masterHost.empty()) return {};
    const std::string& local = config.localAddress;
    config.masterHost = local;
    // An explicitly configured content host is kept even when the master is ours.
    const bool contentConfigured = !config.contentHost.empty();

    const server::ServerOptions fixedPorts;
    if (UdpPortTaken(local, fixedPorts.masterPort) || UdpPortTaken(local, fixedPorts.gamePort)) {
        const std::string content = local + ":" + std::to_string(kStandaloneContentPort);
        if (!contentConfigured) config.contentHost = content;
        if (StandaloneContentAnswers(local)) {
            Debug::Log(
                "Servers: playing against the longshot-server already running on {} "
                "(content {})",
                local, config.contentHost);
            return {};
        }
        return "the ports 4999/5000 on " + local +
               " are taken, and no longshot-server content "
               "answers on " +
               content + "; playing against whatever holds them";
    }

    // The content server takes the standalone server's port when it is free: the bundle cache is
    // keyed by the address, so a port that stays the same lets the next launch open the bundle
    // from the cache. Any free port does when it is taken. The operators' channel is a
    // convenience: a data directory whose socket path is too long for a Unix socket must not keep
    // the player from playing.
    std::unique_ptr<server::ReferenceServer> started;
    std::string firstError;
    for (const std::uint16_t httpPort : {std::uint16_t{kStandaloneContentPort}, std::uint16_t{0}}) {
        for (const bool adminSocket : {true, false}) {
            server::ServerOptions options;
            options.bindAddress = local;
            options.httpPort = httpPort;
            options.battleSeconds = battleSeconds;
            options.adminSocket = adminSocket;
            options.dataDir = config.dataDir / "server";
            auto attempt = std::make_unique<server::ReferenceServer>(options);
            std::string error = attempt->Start();
            if (error.empty()) {
                if (!adminSocket)
                    Debug::LogWarning("Servers: started without the operators' channel ({})",
                                      firstError);
                started = std::move(attempt);
                break;
            }
            if (firstError.empty()) firstError = error;
        }
        if (started) break;
    }
    if (!started) return "the embedded servers did not start: " + firstError;
    server_ = std::move(started);
    if (!contentConfigured) config.contentHost = local + ":" + std::to_string(server_->httpPort());
    Debug::Log("Servers: started in-process on {} (master 4999, game 5000, content {})", local,
               config.contentHost);
    return {};
}

void EmbeddedServers::Stop() {
    if (!server_) return;
    server_->Stop();
    server_.reset();
    Debug::Log("Servers: the in-process servers stopped");
}

}  // namespace longshot
