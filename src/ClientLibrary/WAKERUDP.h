#pragma once
// The received side of reliable delivery for the Client: acknowledge every reliable frame and
// tell a new one from a repeat.
#include <cstdint>

namespace longshot {

class Client;

class WAKERUDP {
public:
    // Acknowledges the id b0..b3 (most significant first): to the master at once in a datagram
    // of its own, to a game server with the next tick. Then true when the id is new. On the
    // receive thread.
    static bool CheckAndSendRUDP(Client& _client, std::uint8_t _b0, std::uint8_t _b1,
                                 std::uint8_t _b2, std::uint8_t _b3);
};

}  // namespace longshot
