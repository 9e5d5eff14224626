#pragma once
// The content server: serves the packed bundle at "/AssetBundles/Android/weaponsettings" over
// HTTP on the bind address, and counts the downloads it served. Runs its own thread.
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

namespace longshot::server {

class ContentServer {
public:
    ContentServer();
    ~ContentServer();  // Stop()
    ContentServer(const ContentServer&) = delete;
    ContentServer& operator=(const ContentServer&) = delete;

    // Serves `bundleBytes` on address:port (port 0: any free one). Empty on success, else why not.
    std::string Start(const std::string& address, std::uint16_t port, std::string bundleBytes);
    // Logs where it serves (see MasterServer::Announce).
    void Announce() const;
    void Stop();

    std::uint16_t port() const { return port_.load(); }  // the port really bound; 0 before Start
    std::uint64_t downloads() const { return downloads_.load(); }  // bundle GETs answered in full

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    std::string bundle_;
    std::atomic<std::uint16_t> port_{0};
    std::string address_;  // as bound, for Announce
    std::atomic<std::uint64_t> downloads_{0};
};

}  // namespace longshot::server
