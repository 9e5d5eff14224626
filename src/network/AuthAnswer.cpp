/*
 * Decodes the answer from fixed offsets into a value that owns its version text, so the result
 * stays usable after the frame buffer is overwritten.
 */
#include "network/AuthAnswer.h"

#include "network/ReceivedBytes.h"

namespace longshot {

namespace {

constexpr std::size_t kMessageIdAt = 2, kStatusAt = 6, kBundleVersionAt = 7, kPortPrefixAt = 9;
constexpr std::size_t kVersionLengthAt = 11, kVersionAt = 12;

}  // namespace

std::optional<AuthAnswer> AuthAnswer::Read(const WakeFrameBuffer& frame) {
    using namespace received;
    const int length = Byte(frame, kVersionLengthAt);
    // Checked before the text is touched: 12 + 244 = 256, so the loop below reads no further than
    // index 255.
    if (length > kMaxVersionLength) return std::nullopt;
    AuthAnswer a;
    a.messageId = BigEndian(frame, kMessageIdAt, 4);
    a.statusAuth = Byte(frame, kStatusAt);
    a.versionBundleWeaponSettings = U16(frame, kBundleVersionAt);
    a.portPrefix = {frame[kPortPrefixAt], frame[kPortPrefixAt + 1]};
    a.reqVersionApk.reserve(static_cast<std::size_t>(length));
    for (int i = 0; i < length; ++i) {
        // Read as ASCII: a byte outside it becomes "?", as the roster's names do.
        const std::uint8_t b = frame[kVersionAt + static_cast<std::size_t>(i)];
        // One character is added per byte, so the text keeps the announced length.
        a.reqVersionApk.push_back(b < 0x80 ? static_cast<char>(b) : '?');
    }
    return a;
}

}  // namespace longshot
