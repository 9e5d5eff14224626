#include "platform/net/Resolver.h"

#include <asio/io_context.hpp>
#include <asio/ip/udp.hpp>

#include "platform/net/Udp.h"

namespace longshot::net {

std::optional<std::string> ResolveIPv4(std::string_view host) {
    if (ParseIPv4(host)) return std::string(host);
    asio::io_context context;
    asio::ip::udp::resolver resolver(context);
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
