#pragma once
// Message ids of reliable frames: 32 bits, big-endian, in data bytes 0..3 (frame-buffer bytes
// 2..5 on receive). Each side numbers its own messages, per connection.
#include <cstdint>
#include <span>

#include "ClientLibrary/WireField.h"

namespace longshot {

// Writes the low 32 bits of `id`, most significant byte first.
inline void WriteMessageId(std::span<std::uint8_t, 4> out, std::int64_t id) {
    wire::Writer(out).U(wire::Field{0, 4}, static_cast<std::uint32_t>(id));
}

// Reads four id bytes as the signed 32-bit number the receiver compares.
inline std::int32_t ReadMessageId(std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                  std::uint8_t b3) {
    const std::uint8_t bytes[] = {b0, b1, b2, b3};
    return wire::Reader(bytes).I(wire::Field{0, 4, wire::Kind::Signed});
}

}  // namespace longshot
