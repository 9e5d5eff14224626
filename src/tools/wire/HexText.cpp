/*
 * Converts between bytes and hex text. Parsing walks the text once, holding the first digit of a
 * pair until its second arrives, and stops at the first fault with an error in place of any bytes.
 * Both printing forms share one formatter and differ only in the separator.
 */
#include "tools/wire/HexText.h"

#include <utility>

namespace longshot::wire {
namespace {

constexpr char kDigits[] = "0123456789abcdef";

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Quotes a printable character; anything else, such as a control or non-ASCII byte, is shown by
// its code, so the error text stays readable.
std::string Describe(char c) {
    if (c >= 0x21 && c <= 0x7e) return std::string("'") + c + "'";
    std::string code = "byte 0x";
    // The cast keeps a negative char from giving an index outside the digit table.
    code += kDigits[static_cast<unsigned char>(c) >> 4];
    code += kDigits[static_cast<unsigned char>(c) & 0xf];
    return code;
}

std::string Format(std::span<const std::uint8_t> bytes, bool spaced) {
    std::string text;
    text.reserve(bytes.size() * 3);
    for (std::uint8_t b : bytes) {
        if (spaced && !text.empty()) text += ' ';
        text += kDigits[b >> 4];
        text += kDigits[b & 0xf];
    }
    return text;
}

}  // namespace

HexBytes ParseHex(std::string_view text) {
    auto fail = [](std::string why) { return HexBytes{{}, std::move(why)}; };
    HexBytes result;
    result.bytes.reserve(text.size() / 2);
    int high = -1;  // the first digit of a pair still waiting for its second
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (IsBlank(c)) {
            // A blank may not split a pair: "c 0" fails here with position 2, the blank's own
            // 1-based position.
            if (high >= 0) {
                return fail("odd number of hex digits before position " + std::to_string(i + 1));
            }
            continue;
        }
        int value = HexValue(c);
        if (value < 0) {
            return fail("bad hex digit " + Describe(c) + " at position " + std::to_string(i + 1));
        }
        if (high < 0) {
            high = value;
        } else {
            // For "c0", 12 << 4 | 0 gives 0xc0.
            result.bytes.push_back(static_cast<std::uint8_t>(high << 4 | value));
            high = -1;
        }
    }
    if (high >= 0) return fail("odd number of hex digits at the end");
    return result;
}

std::string FormatHexSpaced(std::span<const std::uint8_t> bytes) { return Format(bytes, true); }

std::string FormatHexPacked(std::span<const std::uint8_t> bytes) { return Format(bytes, false); }

}  // namespace longshot::wire
