/*
 * Decodes one relayed shot from its fixed-size bytes into typed fields and keeps the raw bytes
 * beside them. Impact coordinates and angles are both 16-bit hundredths but differ in sign
 * handling, so each has its own decoder.
 */
#include "network/FireRelayRecord.h"

#include "ClientLibrary/FireRelayLayout.h"
#include "network/ReceivedBytes.h"

namespace longshot {

using namespace fire_relay_layout;

namespace {

constexpr std::size_t kCodeAt = 0, kLengthAt = 1;
constexpr std::uint16_t kNegative = 0x8000;

}  // namespace

float FireRelayRecord::SignMagnitudeHundredths(std::uint16_t wire) {
    // The sign bit is masked off before scaling: 0x8064 leaves 100, so 1.0, returned as -1.0. Read
    // as two's complement it would be -326.68.
    const float magnitude = static_cast<float>(wire & ~kNegative) / 100.0f;
    return (wire & kNegative) ? -magnitude : magnitude;
}

FireRelayRecord FireRelayRecord::Read(const FireRelayBytes& record) {
    using namespace received;
    FireRelayRecord r;
    r.bytes = record;
    r.commandCode = Byte(record, kCodeAt);
    r.length = Byte(record, kLengthAt);
    r.messageId = BigEndian(record, kMessageIdAt, 4);
    r.firePosition = Byte(record, kFirePositionAt);
    r.targetPosition = Byte(record, kTargetPositionAt);
    r.hit = Byte(record, kHitAt);
    auto coordinate = [&](int axis) {
        return SignMagnitudeHundredths(
            static_cast<std::uint16_t>(U16(record, kImpactAt + 2 * axis)));
    };
    // Angles have no sign bit: 0x8CA0 is 36000, so 360.0 degrees, where the coordinate decoder
    // would give -32.32.
    auto angle = [&](int axis) {
        return static_cast<float>(U16(record, kDirectionAt + 2 * axis)) / 100.0f;
    };
    r.impactPoint = Vector3(coordinate(0), coordinate(1), coordinate(2));
    r.shotDirection = Vector3(angle(0), angle(1), angle(2));
    return r;
}

}  // namespace longshot
