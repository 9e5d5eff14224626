#pragma once
// What every asynchronous receive carries: the end point the datagram came from and the socket.
#include <asio/ip/udp.hpp>

namespace longshot {

struct UdpState {
    asio::ip::udp::endpoint e;             // filled by the receive with the sender
    asio::ip::udp::socket* u = nullptr;    // the client's one socket
};

}  // namespace longshot
