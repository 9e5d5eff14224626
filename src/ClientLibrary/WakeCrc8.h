#pragma once
// CRC-8 of the 1-Wire family (x^8 + x^5 + x^4 + 1, reflected 0x8C), one table lookup per byte.
// Every WAKE frame starts its CRC at 0xDE, sums the unstuffed bytes from the opening FEND on and
// applies no final XOR. The table is built at compile time, so no thread ever sees it half made.
#include <array>
#include <cstdint>
#include <span>

namespace longshot {

using WakeCrc8Table = std::array<std::uint8_t, 256>;

constexpr WakeCrc8Table MakeWakeCrc8Table() {
    WakeCrc8Table table{};
    for (int i = 0; i < 256; ++i) {
        std::uint8_t crc = static_cast<std::uint8_t>(i);
        for (int bit = 0; bit < 8; ++bit) {
            crc = (crc & 1) ? static_cast<std::uint8_t>((crc >> 1) ^ 0x8C)
                            : static_cast<std::uint8_t>(crc >> 1);
        }
        table[i] = crc;
    }
    return table;
}

inline constexpr WakeCrc8Table kWakeCrc8Table = MakeWakeCrc8Table();

// The value every frame's CRC starts from, before the opening FEND is summed.
inline constexpr std::uint8_t kWakeCrc8Init = 0xDE;

constexpr std::uint8_t WakeCrc8Step(std::uint8_t crc, std::uint8_t byte) {
    return kWakeCrc8Table[crc ^ byte];
}

// A bare pass over unstuffed bytes: what the codec costs at least (benchmarks compare to it).
constexpr std::uint8_t WakeCrc8(std::uint8_t crc, std::span<const std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) crc = WakeCrc8Step(crc, b);
    return crc;
}

}  // namespace longshot
