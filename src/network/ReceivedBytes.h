#pragma once
// Big-endian reads from a received record at fixed positions. Every record the network thread
// keeps has a fixed size (the frame buffer is 256 bytes whatever the frame's N), so each read is
// checked against that size and a position past the end reads 0 instead of leaving the buffer.
#include <cstddef>
#include <cstdint>
#include <span>

namespace longshot::received {

inline std::uint32_t BigEndian(std::span<const std::uint8_t> bytes, std::size_t at,
                               std::size_t width) {
    if (at > bytes.size() || width > bytes.size() - at) return 0;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i) value = (value << 8) | bytes[at + i];
    return value;
}

inline int Byte(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<int>(BigEndian(bytes, at, 1));
}
inline int U16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<int>(BigEndian(bytes, at, 2));
}
inline int I16(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<std::int16_t>(BigEndian(bytes, at, 2));
}
inline int U24(std::span<const std::uint8_t> bytes, std::size_t at) {
    return static_cast<int>(BigEndian(bytes, at, 3));
}

}  // namespace longshot::received
