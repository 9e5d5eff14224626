#pragma once
// The parser of received frames: transport frames (acknowledgements, ping answers) are handled
// here, the master's match data goes into the Client, and frames that carry game data go to the
// game-data callback. Which frames count depends on whether the current server is the master.
#include "ClientLibrary/WAKERx.h"

namespace longshot {

class Client;

class WAKECmd {
public:
    // One good frame of the decoder's buffer, on the receive thread. Returns false when the
    // frame's fields would lie past the buffer: the handling of its datagram ends there, before
    // anything of that frame acts. A bool rather than nothing because that check must be explicit
    // and must stop the decoder too: a frame that lies about its own length is no ground for
    // trusting the frames behind it, and the caller counts such datagrams.
    bool WAKEParse(const WakeFrameBuffer& wRxBuf, Client& _client);

private:
    void MatchFound(const WakeFrameBuffer& wRxBuf, Client& _client);
};

}  // namespace longshot
