#pragma once
// UDP helpers over asio: an IPv4 socket on an ephemeral port, and dotted IPv4 text <-> a 32-bit
// value. Failures are values (an error code or an empty optional), never exceptions.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include <asio/ip/udp.hpp>

namespace longshot::net {

// Opens `socket` for IPv4 and binds it to port 0 on all interfaces (the system picks the port).
std::error_code OpenEphemeralUdpSocket(asio::ip::udp::socket& socket);

// Opens `socket` bound to `address`:`port` (servers and test peers on their loopback address).
// Without SO_REUSEADDR: a second server on the same address fails to start instead of sharing the
// port and taking half of the players' datagrams.
std::error_code OpenBoundUdpSocket(asio::ip::udp::socket& socket, std::string_view address,
                                   std::uint16_t port);

// "10.0.0.7" -> 0x0A000007; anything but four decimal numbers of 0..255 gives nothing.
std::optional<std::uint32_t> ParseIPv4(std::string_view text);

// 0x0A000007 -> "10.0.0.7".
std::string IPv4Text(std::uint32_t address);

}  // namespace longshot::net
