#include "ReferenceServer.h"

namespace longshot::server {

struct ReferenceServer::Parts {
    ServerOptions options;
    ServerClock clock;
};

ReferenceServer::ReferenceServer(ServerOptions options) : parts_(std::make_unique<Parts>()) {
    parts_->options = std::move(options);
}
ReferenceServer::~ReferenceServer() { Stop(); }

std::string ReferenceServer::Start() { return "not built yet"; }
void ReferenceServer::Stop() {}
const ServerOptions& ReferenceServer::options() const { return parts_->options; }
std::uint16_t ReferenceServer::httpPort() const { return 0; }
std::uint64_t ReferenceServer::bundleDownloads() const { return 0; }
ServerClock& ReferenceServer::clock() { return parts_->clock; }

}  // namespace longshot::server
