#pragma once
// The master's answer to an authentication (code 15, reliable), read in place from the frame
// buffer: its verdict, the content bundle version it requires and the application version it
// requires. Repeats of the answer are read again, each in full.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "ClientLibrary/WAKERx.h"

namespace longshot {

struct AuthAnswer {
    // The version text starts at byte 12: a longer length would leave the frame buffer.
    static constexpr int kMaxVersionLength = 244;

    std::uint32_t messageId = 0;
    int statusAuth = 0;  // 0 identity refused, 1 authentication failed, 2 accepted, 3 maintenance
    int versionBundleWeaponSettings = 0;
    std::array<std::uint8_t, 2> portPrefix{};  // the parser keeps it; logged here only
    std::string reqVersionApk;                 // the application version the master requires

    // Nothing when the version text would run past the frame buffer.
    static std::optional<AuthAnswer> Read(const WakeFrameBuffer& frame);
};

}  // namespace longshot
