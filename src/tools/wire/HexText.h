#pragma once
// Hex text as server developers paste it from captures, and as longshot-wire prints it.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace longshot::wire {

// Bytes read from hex text, or the reason the text is not hex.
struct HexBytes {
    std::vector<std::uint8_t> bytes;
    std::string error;  // empty when the text was good

    bool ok() const { return error.empty(); }
};

// Reads pairs of hex digits (either case); blanks between pairs are optional. A character that is
// not a hex digit, or a lone digit left over at the end of a run, is an error naming it.
HexBytes ParseHex(std::string_view text);

// "c0 20 04": lower case, one space between bytes, no trailing space.
std::string FormatHexSpaced(std::span<const std::uint8_t> bytes);

// "c02004": lower case, no separators.
std::string FormatHexPacked(std::span<const std::uint8_t> bytes);

}  // namespace longshot::wire
