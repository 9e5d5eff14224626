/*
 * Decodes a relayed shot from the frame's bytes into typed fields and keeps a copy of the bytes
 * beside them. The field positions come from the wire catalogue.
 */
#include "network/FireRelayRecord.h"

#include "ClientLibrary/WireCatalogue.h"

namespace longshot {

FireRelayRecord FireRelayRecord::Read(const FireRelayBytes& record) {
    namespace layout = wire::fire_relay;
    // The catalogue and the header each state the record size; a mismatch stops the build.
    static_assert(layout::kRecordSize == kFireRelayRecordSize);
    const wire::Reader in(record);
    FireRelayRecord r;
    r.bytes = record;
    r.commandCode = static_cast<int>(in.U(wire::kCode));
    r.length = static_cast<int>(in.U(wire::kLength));
    r.messageId = in.U(wire::kMessageId);
    r.firePosition = static_cast<int>(in.U(layout::firePosition));
    r.targetPosition = static_cast<int>(in.U(layout::targetPosition));
    r.hit = static_cast<int>(in.U(layout::hit));
    // Signed hundredths: a magnitude of 1250 with the sign set gives -12.5.
    auto coordinate = [&](std::size_t axis) {
        return static_cast<float>(in.SignMagnitude(layout::impactPoint[axis])) / 100.0f;
    };
    // Unsigned hundredths: 27050 gives 270.5 degrees.
    auto angle = [&](std::size_t axis) {
        return static_cast<float>(in.U(layout::shotDirection[axis])) / 100.0f;
    };
    r.impactPoint = Vector3(coordinate(0), coordinate(1), coordinate(2));
    r.shotDirection = Vector3(angle(0), angle(1), angle(2));
    return r;
}

}  // namespace longshot
