#pragma once
// The server side of reliable delivery for one remote endpoint. Our own reliable frames are
// numbered from 1 per peer and kept until the peer acknowledges them. Each tick of the owner
// appends the frames that are due (AppendPending), on the client's own schedule: in the first
// tick after the frame was made, not in the second, then in every tick until acknowledged. A
// frame the owner sent at once (`sentAtOnce`) counts as having had its first tick.
// Incoming reliable frames are screened with the client's received-id window: every one is
// acknowledged, and only a new id is applied.
//
// Not thread-safe: the owner (the master's strand, the game server's strand) serialises all calls.
#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "ClientLibrary/RUDPMessage.h"
#include "ClientLibrary/ReceivedIdWindow.h"
#include "ClientLibrary/WAKERx.h"

namespace longshot::server {

class ReliablePeer {
public:
    // A peer that never acknowledges must not grow our memory or our datagrams without bound:
    // past this many pending frames the oldest is dropped.
    static constexpr std::size_t kMaxPending = 64;

    // Numbers a reliable frame (the next id, then `payload` after the four id bytes), keeps it for
    // repeats and returns the encoded frame. With `replaceSameCode`, pending frames of the same
    // code are dropped first: for records that replace their predecessor whole (balances).
    // Empty when the payload does not fit one frame (more than 251 bytes).
    std::vector<std::uint8_t> MakeReliable(std::uint8_t code, std::span<const std::uint8_t> payload,
                                           bool replaceSameCode = false, bool sentAtOnce = false);

    // One tick: appends every due frame, in id order, to `datagram` while it stays within
    // `maxBytes` (a frame that does not fit waits for a later tick).
    void AppendPending(std::vector<std::uint8_t>& datagram, std::size_t maxBytes = 1400);

    // An acknowledgement (code 4) from the peer: the frame leaves the table. Unknown ids are
    // ignored.
    void Acknowledge(std::int64_t id);
    // The same from a frame buffer holding a code 4 frame; false when it is too short.
    bool AcknowledgeFrame(const WakeFrameBuffer& frame);

    // A reliable frame from the peer (id in frame-buffer bytes 2..5). Writes its acknowledgement
    // frame to `ack` (always, repeat or not) and returns true when the id is new and the frame
    // must be applied. False with an empty `ack` when the frame is too short to carry an id.
    bool AcceptIncoming(const WakeFrameBuffer& frame, std::vector<std::uint8_t>& ack);

    std::size_t PendingCount() const { return pending_.size(); }
    std::int64_t LastId() const { return countRUDP_; }
    std::int64_t HighestAcceptedId() const { return received_.inputRUDPmax; }
    // True when a frame with `id` was accepted already (a frame with it now would be a repeat).
    bool HasAccepted(std::int64_t id) const {
        return id <= received_.inputRUDPmax && id >= received_.inputRUDPmax - kReceivedIdWindow &&
               !received_.dictWaitRUDP.contains(id);
    }

    // A new connection of the same peer: both numberings start again.
    void Reset();

private:
    std::int64_t countRUDP_ = 0;  // last id we used
    struct Pending {
        std::uint8_t code;
        RUDPMessage message;  // the encoded frame and its place in the repeat schedule
    };
    std::map<std::int64_t, Pending> pending_;
    ReceivedIdWindow received_;
};

// The acknowledgement frame (code 4) for four id bytes as received.
std::vector<std::uint8_t> AckFrame(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3);

}  // namespace longshot::server
