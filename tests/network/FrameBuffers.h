#pragma once
// Frame buffers as the decoder hands them to the game-data handler: byte 0 the command code,
// byte 1 N, then the data; the rest of the 256 bytes holds whatever was there before.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>

#include "ClientLibrary/WAKERx.h"

namespace longshot::test {

inline WakeFrameBuffer FrameBuffer(std::uint8_t code, std::span<const std::uint8_t> data,
                                   std::uint8_t filler = 0) {
    WakeFrameBuffer f;
    f.fill(filler);
    f[0] = code;
    f[1] = static_cast<std::uint8_t>(data.size());
    for (std::size_t i = 0; i < data.size() && i + 2 < f.size(); ++i) f[2 + i] = data[i];
    return f;
}

inline WakeFrameBuffer FrameBuffer(std::uint8_t code, std::initializer_list<std::uint8_t> data,
                                   std::uint8_t filler = 0) {
    return FrameBuffer(code, std::span<const std::uint8_t>(data.begin(), data.size()), filler);
}

// A balances frame (code 20): message id, then the record's first bytes.
inline WakeFrameBuffer BalancesFrame(std::uint32_t id, int usd, int crystals) {
    WakeFrameBuffer f{};
    f[0] = 20;
    f[1] = 126;
    f[2] = id >> 24, f[3] = id >> 16, f[4] = id >> 8, f[5] = id;
    f[6] = usd >> 16, f[7] = usd >> 8, f[8] = usd;
    f[9] = crystals >> 16, f[10] = crystals >> 8, f[11] = crystals;
    return f;
}

// An auth answer (code 15) with the given verdict, bundle version and required version text.
inline WakeFrameBuffer AuthAnswerFrame(int statusAuth, int bundleVersion, std::string_view version,
                                       std::uint8_t portHigh = 0x13, std::uint8_t portLow = 0x88) {
    WakeFrameBuffer f{};
    f[0] = 15;
    f[1] = static_cast<std::uint8_t>(10 + version.size());
    f[5] = 1;  // message id 1
    f[6] = static_cast<std::uint8_t>(statusAuth);
    f[7] = static_cast<std::uint8_t>(bundleVersion >> 8);
    f[8] = static_cast<std::uint8_t>(bundleVersion);
    f[9] = portHigh;
    f[10] = portLow;
    f[11] = static_cast<std::uint8_t>(version.size());
    for (std::size_t i = 0; i < version.size(); ++i)
        f[12 + i] = static_cast<std::uint8_t>(version[i]);
    return f;
}

}  // namespace longshot::test
