/*
 * Decodes the master's authentication answer from the frame buffer into a value of its own, or
 * returns nothing when the stated length of the version text is too great.
 */
#include "network/AuthAnswer.h"

#include "ClientLibrary/WireCatalogue.h"

namespace longshot {

std::optional<AuthAnswer> AuthAnswer::Read(const WakeFrameBuffer& frame) {
    namespace layout = wire::auth_answer;
    static_assert(layout::reqVersionApk.count == kMaxVersionLength);
    const wire::Reader in(frame);
    const std::size_t length = in.U(layout::versionLength);
    // Checked before the text is read: a length of 244 fills bytes 12 to 255, while 245 returns
    // nothing.
    if (length > kMaxVersionLength) return std::nullopt;
    AuthAnswer a;
    a.messageId = in.U(wire::kMessageId);
    a.statusAuth = static_cast<int>(in.U(layout::statusAuth));
    a.versionBundleWeaponSettings = static_cast<int>(in.U(layout::versionBundle));
    for (std::size_t k = 0; k < a.portPrefix.size(); ++k)
        a.portPrefix[k] = static_cast<std::uint8_t>(in.U(layout::portPrefix[k]));
    // Read as ASCII: a byte outside it becomes "?", as the roster's names do.
    a.reqVersionApk = in.Ascii(layout::reqVersionApk, length);
    return a;
}

}  // namespace longshot
