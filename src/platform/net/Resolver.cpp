#include "platform/net/Resolver.h"

#include <asio/ip/udp.hpp>

#include "platform/net/NetRuntime.h"
#include "platform/net/Udp.h"

namespace longshot::net {

std::optional<std::string> ResolveIPv4(std::string_view host) {
    if (ParseIPv4(host)) return std::string(host);
    // A blocking lookup on the process's one io_context: the caller (start-up, main thread) waits
    // for the answer anyway, and no worker is held while it does.
    asio::ip::udp::resolver resolver(NetRuntime::Shared()->context());
    std::error_code ec;
    const auto results = resolver.resolve(asio::ip::udp::v4(), std::string(host), "", ec);
    if (ec) return std::nullopt;
    for (const auto& entry : results) {
        const auto address = entry.endpoint().address();
        if (address.is_v4()) return address.to_v4().to_string();
    }
    return std::nullopt;
}

}  // namespace longshot::net
