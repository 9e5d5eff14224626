/*
 * Opens IPv4 UDP sockets and converts dotted text to and from a 32-bit value with the first number
 * in its top byte. A given address is parsed before its socket is opened, so bad text leaves the
 * socket untouched. A socket whose bind fails is closed again before the error is returned.
 */
#include "platform/net/Udp.h"

#include <asio/ip/address_v4.hpp>

namespace longshot::net {

std::error_code OpenEphemeralUdpSocket(asio::ip::udp::socket& socket) {
    std::error_code ec;
    socket.open(asio::ip::udp::v4(), ec);
    if (ec) return ec;
    socket.bind(asio::ip::udp::endpoint(asio::ip::address_v4::any(), 0), ec);
    // The close reports into its own variable, so the bind error is the one returned.
    if (ec) {
        std::error_code ignored;
        socket.close(ignored);
    }
    return ec;
}

std::error_code OpenBoundUdpSocket(asio::ip::udp::socket& socket, std::string_view address,
                                   std::uint16_t port) {
    const auto parsed = ParseIPv4(address);
    if (!parsed) return std::make_error_code(std::errc::invalid_argument);
    std::error_code ec;
    socket.open(asio::ip::udp::v4(), ec);
    if (ec) return ec;
    socket.bind(asio::ip::udp::endpoint(asio::ip::address_v4(*parsed), port), ec);
    if (ec) {
        std::error_code ignored;
        socket.close(ignored);
    }
    return ec;
}

std::optional<std::uint32_t> ParseIPv4(std::string_view text) {
    std::uint32_t value = 0;
    int parts = 0;
    std::size_t i = 0;
    while (parts < 4) {
        if (i >= text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
        unsigned part = 0;
        int digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            part = part * 10 + static_cast<unsigned>(text[i] - '0');
            // Checked after each digit, so part can't wrap: 256 fails at its third digit and 0010
            // at its fourth, while 010 passes as decimal 10.
            if (++digits > 3 || part > 255) return std::nullopt;
            ++i;
        }
        value = (value << 8) | part;
        ++parts;
        if (parts < 4) {
            if (i >= text.size() || text[i] != '.') return std::nullopt;
            ++i;
        }
    }
    // Refuses leftovers, as in "1.2.3.4.5" or a trailing space.
    if (i != text.size()) return std::nullopt;
    return value;
}

std::string IPv4Text(std::uint32_t address) {
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

}  // namespace longshot::net
