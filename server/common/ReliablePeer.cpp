/*
 * Keeps both directions of reliable delivery for one peer. Outgoing, MakeReliable numbers a frame
 * and stores it under its id, AppendPending repeats it behind the owner's datagrams, and
 * Acknowledge ends the repeats. Incoming, AcceptIncoming answers a frame and tells the caller
 * whether to apply it.
 */
#include "common/ReliablePeer.h"

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/MessageId.h"
#include "ClientLibrary/WAKETx.h"
#include "ClientLibrary/WireCatalogue.h"

namespace longshot::server {

using namespace wake_code;

namespace {

// The four id bytes share the frame's limit of 255 data bytes with the payload.
constexpr std::size_t kMaxPayload = 255 - 4;

// The acknowledgement carries the four id bytes exactly as received.
std::vector<std::uint8_t> AckFor(const wire::Reader& frame) {
    return WAKETx::Frame(kAck, frame.Bytes(wire::kMessageId));
}

bool HoldsId(const wire::Reader& frame) {
    return frame.U(wire::kLength) >= wire::LengthThrough(wire::kMessageId);
}

}  // namespace

std::vector<std::uint8_t> AckFrame(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3) {
    const std::uint8_t id[4] = {b0, b1, b2, b3};
    return WAKETx::Frame(kAck, id);
}

std::vector<std::uint8_t> ReliablePeer::MakeReliable(std::uint8_t code,
                                                     std::span<const std::uint8_t> payload,
                                                     bool replaceSameCode, bool sentAtOnce) {
    if (payload.size() > kMaxPayload) return {};
    if (replaceSameCode)
        std::erase_if(pending_, [code](const auto& e) { return e.second.code == code; });
    // The number is taken only after the size check, so a refused payload leaves no gap in the
    // ids.
    const std::int64_t id = ++countRUDP_;
    std::vector<std::uint8_t> data(4 + payload.size());
    WriteMessageId(std::span<std::uint8_t, 4>(data.data(), 4), id);
    std::copy(payload.begin(), payload.end(), data.begin() + 4);
    std::vector<std::uint8_t> frame = WAKETx::Frame(code, data);
    while (pending_.size() >= kMaxPending) pending_.erase(pending_.begin());
    // Room was made before this insertion, so the new frame is never the one dropped; the map is
    // ordered by id, which makes begin() the oldest.
    auto& entry = pending_.emplace(id, Pending{code, RUDPMessage(frame)}).first->second;
    entry.message.flFirstSend = sentAtOnce;
    return frame;
}

void ReliablePeer::AppendPending(std::vector<std::uint8_t>& datagram, std::size_t maxBytes) {
    for (auto& [id, entry] : pending_) {
        const auto& frame = entry.message.data;
        // The size is tested before DueThisTick is asked, and the loop stops here, so no later
        // frame overtakes one that found no room.
        if (datagram.size() + frame.size() > maxBytes) break;
        if (entry.message.DueThisTick())
            datagram.insert(datagram.end(), frame.begin(), frame.end());
    }
}

void ReliablePeer::Acknowledge(std::int64_t id) {
    pending_.erase(id);
}

bool ReliablePeer::AcknowledgeFrame(const WakeFrameBuffer& frame) {
    const wire::Reader in(frame);
    if (!HoldsId(in)) return false;
    Acknowledge(in.I(wire::kMessageId));
    return true;
}

bool ReliablePeer::AcceptIncoming(const WakeFrameBuffer& frame, std::vector<std::uint8_t>& ack) {
    ack.clear();
    const wire::Reader in(frame);
    if (!HoldsId(in)) return false;
    // Written before the id is screened: a repeat may mean that the earlier acknowledgement was
    // lost.
    ack = AckFor(in);
    return received_.Accept(in.I(wire::kMessageId));
}

void ReliablePeer::Reset() {
    countRUDP_ = 0;
    // Entries left behind would collide with the ids that are now used again.
    pending_.clear();
    received_.Reset();
}

}  // namespace longshot::server
