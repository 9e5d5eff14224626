#pragma once
// A field of a message or record on the wire (where it stands, how wide, how it is read), and the
// one reader and one writer that every side goes through. Multi-byte numbers are big-endian.
//
// A field's position counts within its layout: for most messages the frame buffer (byte 0 the
// command code, byte 1 N, the data from byte 2), for the records the client keeps after the
// message id, the record. A reader or writer is given the layout position of its first byte (its
// origin), so the master that fills the data after the id and the client that reads the whole
// frame buffer name the same fields.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace longshot::wire {

enum class Kind : std::uint8_t {
    Unsigned,       // big-endian, 1 to 4 bytes
    Signed,         // two's complement, big-endian
    SignMagnitude,  // 16 bits: bit 15 the sign, bits 0..14 the magnitude (battle positions)
    Ascii,          // a text of fixed width, padded with zero bytes
    Bytes,          // opaque bytes: message ids, addresses, whole blocks
};

struct Field {
    std::size_t at = 0;     // position of the first item within the layout
    std::size_t width = 1;  // bytes of one item
    Kind kind = Kind::Unsigned;
    std::size_t count = 1;  // items, one after the other

    constexpr std::size_t end() const { return at + width * count; }
    constexpr Field operator[](std::size_t item) const {
        return {at + width * item, width, kind, 1};
    }
    // The first `items` of it: a text whose length the frame gives.
    constexpr Field First(std::size_t items) const { return {at, width, kind, items}; }
};

// Battle positions: hundredths, the magnitude saturating at 32767 (±327.67 units), since a larger
// one would spill into the sign bit and turn a far point into a near one on the other side.
constexpr std::uint16_t ToSignMagnitude(std::int32_t hundredths) {
    constexpr std::int64_t kMaxMagnitude = 0x7FFF;
    const std::int64_t magnitude = std::min<std::int64_t>(
        hundredths < 0 ? -std::int64_t{hundredths} : hundredths, kMaxMagnitude);
    return static_cast<std::uint16_t>(hundredths < 0 ? (magnitude | 0x8000) : magnitude);
}

// Bit 15 set gives minus the low 15 bits; anything else is returned unchanged.
constexpr std::int32_t FromSignMagnitude(std::int32_t field) {
    return (field & 0x8000) ? -(field & 0x7FFF) : field;
}

// Reads fields from received bytes. A field that does not lie wholly within the bytes reads as 0
// (an empty text): records are fixed-size copies, and a read past them must not leave them.
class Reader {
public:
    constexpr explicit Reader(std::span<const std::uint8_t> bytes, std::size_t origin = 0)
        : bytes_(bytes), origin_(origin) {}

    constexpr bool Holds(Field f) const {
        return f.at >= origin_ && f.end() - origin_ <= bytes_.size();
    }

    constexpr std::uint32_t U(Field f) const {
        if (!Holds(f)) return 0;
        std::uint32_t value = 0;
        for (std::size_t i = 0; i < f.width; ++i) value = (value << 8) | bytes_[f.at - origin_ + i];
        return value;
    }

    constexpr std::int32_t I(Field f) const {
        const std::uint32_t value = U(f);
        const unsigned bits = static_cast<unsigned>(8 * f.width);
        if (bits >= 32) return static_cast<std::int32_t>(value);
        const std::uint32_t sign = std::uint32_t{1} << (bits - 1);
        return static_cast<std::int32_t>(value ^ sign) - static_cast<std::int32_t>(sign);
    }

    constexpr std::int32_t SignMagnitude(Field f) const {
        return FromSignMagnitude(static_cast<std::int32_t>(U(f)));
    }

    // The first `length` bytes of the field (all of it by default), zero padding included; a
    // byte outside ASCII reads as "?".
    std::string Ascii(Field f, std::size_t length = SIZE_MAX) const {
        std::string text;
        const auto bytes = Bytes(f);
        const std::size_t n = std::min(length, bytes.size());
        text.reserve(n);
        for (std::size_t i = 0; i < n; ++i)
            text.push_back(bytes[i] < 0x80 ? static_cast<char>(bytes[i]) : '?');
        return text;
    }

    constexpr std::span<const std::uint8_t> Bytes(Field f) const {
        if (!Holds(f)) return {};
        return bytes_.subspan(f.at - origin_, f.end() - f.at);
    }

    // One item of the field as a layout of its own (a player block of the snapshot).
    constexpr Reader Item(Field f, std::size_t item) const { return Reader(Bytes(f[item])); }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t origin_;
};

// Writes fields into bytes being built. A field beyond the bytes is a fault of the writer's
// caller: it is not written.
class Writer {
public:
    constexpr explicit Writer(std::span<std::uint8_t> bytes, std::size_t origin = 0)
        : bytes_(bytes), origin_(origin) {}

    constexpr bool Holds(Field f) const {
        return f.at >= origin_ && f.end() - origin_ <= bytes_.size();
    }

    // The low 8 × width bits of the value.
    constexpr void U(Field f, std::uint32_t value) {
        if (!Holds(f)) return;
        for (std::size_t i = f.width; i-- > 0; value >>= 8)
            bytes_[f.at - origin_ + i] = static_cast<std::uint8_t>(value);
    }

    constexpr void I(Field f, std::int32_t value) { U(f, static_cast<std::uint32_t>(value)); }

    constexpr void SignMagnitude(Field f, std::int32_t hundredths) {
        U(f, ToSignMagnitude(hundredths));
    }

    // Cut to the field and padded with zero bytes; a character outside ASCII is sent as "?".
    constexpr void Ascii(Field f, std::string_view text) {
        if (!Holds(f)) return;
        const std::size_t width = f.end() - f.at;
        for (std::size_t i = 0; i < width; ++i) {
            auto c = i < text.size() ? static_cast<std::uint8_t>(text[i]) : std::uint8_t{0};
            bytes_[f.at - origin_ + i] = c > 0x7F ? std::uint8_t{'?'} : c;
        }
    }

    // At most the field's width; the rest of the field is left as it is.
    constexpr void Bytes(Field f, std::span<const std::uint8_t> bytes) {
        if (!Holds(f)) return;
        const std::size_t n = std::min(bytes.size(), f.end() - f.at);
        std::copy_n(bytes.begin(), n, bytes_.begin() + static_cast<std::ptrdiff_t>(f.at - origin_));
    }

    constexpr Writer Item(Field f, std::size_t item) {
        if (!Holds(f[item])) return Writer({});
        return Writer(bytes_.subspan(f[item].at - origin_, f.width));
    }

private:
    std::span<std::uint8_t> bytes_;
    std::size_t origin_;
};

}  // namespace longshot::wire
