/*
 * Connects the decoder to the command parser: a false from WAKEParse ends the datagram, while
 * without a client frames are only decoded and counted.
 */
#include "ClientLibrary/WAKERx.h"

#include "ClientLibrary/WAKECmd.h"

namespace longshot {

WakeDecodeResult WAKERx::DataReceived(std::span<const std::uint8_t> wakeBuffer) {
    if (client == nullptr) {
        return DataReceived(wakeBuffer, [](const WakeFrameBuffer&) {});
    }
    Client& owner = *client;
    return DataReceived(wakeBuffer, [&owner](const WakeFrameBuffer& frame) {
        return WAKECmd().WAKEParse(frame, owner);
    });
}

}  // namespace longshot
