/*
 * Answers a received reliable frame with an acknowledgement carrying its id, then checks that id
 * against the client's window of received ids. Repeats are acknowledged too, since the peer
 * resends until an acknowledgement reaches it.
 */
#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKERUDP.h"

#include <array>

#include "ClientLibrary/Client.h"
#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/ReceivedIdWindow.h"
#include "ClientLibrary/WAKETx.h"

namespace longshot {

using namespace wake_code;

bool WAKERUDP::CheckAndSendRUDP(Client& _client, std::uint8_t _b0, std::uint8_t _b1,
                                std::uint8_t _b2, std::uint8_t _b3) {
    const std::array<std::uint8_t, 4> id{_b0, _b1, _b2, _b3};
    auto acknowledgement = WAKETx::Frame(kAck, id);
    if (_client.isMasterConnect.load(std::memory_order_acquire)) {
        _client.SendMessage(_client.ip.load(std::memory_order_acquire), kMasterServerPort,
                            std::move(acknowledgement));
    } else {
        _client.AddToListTx(std::move(acknowledgement));
    }
    // Guards both window fields, which AcceptReceivedId reads and changes together.
    std::lock_guard lock(_client.dictRUDPLock);
    return AcceptReceivedId(_client.inputRUDPmax, _client.dictWaitRUDP,
                            ReadMessageId(_b0, _b1, _b2, _b3));
}

}  // namespace longshot
