#pragma once
// Message ids of reliable frames: 32 bits, big-endian, in data bytes 0..3 (frame-buffer bytes
// 2..5 on receive). Each side numbers its own messages, per connection.
#include <cstdint>
#include <span>

namespace longshot {

// Writes the low 32 bits of `id`, most significant byte first.
inline void WriteMessageId(std::span<std::uint8_t, 4> out, std::int64_t id) {
    const auto v = static_cast<std::uint32_t>(id);
    out[0] = static_cast<std::uint8_t>(v >> 24);
    out[1] = static_cast<std::uint8_t>(v >> 16);
    out[2] = static_cast<std::uint8_t>(v >> 8);
    out[3] = static_cast<std::uint8_t>(v);
}

// Reads four id bytes as the signed 32-bit number the receiver compares.
inline std::int32_t ReadMessageId(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                  std::uint8_t b3) {
    const std::uint32_t v = (std::uint32_t{b0} << 24) | (std::uint32_t{b1} << 16) |
                            (std::uint32_t{b2} << 8) | std::uint32_t{b3};
    return static_cast<std::int32_t>(v);
}

}  // namespace longshot
