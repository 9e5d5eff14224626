#pragma once
// The little-endian bytes a recording is made of: fixed-width integers, floats, and
// length-prefixed byte strings and texts. The writer appends to a buffer; the reader walks bytes
// that came from a file, so every read is checked against the end: a read that does not fit
// fails the reader (ok() goes false, the value is zero or empty) and every later read fails too,
// so a caller checks once, after a whole record.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace longshot::recording {

class ByteWriter {
public:
    explicit ByteWriter(std::vector<std::uint8_t>& out) : out_(out) {}

    void U8(std::uint8_t value) { out_.push_back(value); }
    void U16(std::uint16_t value) { Little(value, 2); }
    void U32(std::uint32_t value) { Little(value, 4); }
    void U64(std::uint64_t value) { Little(value, 8); }
    void I32(std::int32_t value) { U32(static_cast<std::uint32_t>(value)); }
    void I64(std::int64_t value) { U64(static_cast<std::uint64_t>(value)); }
    void F32(float value);
    void F64(double value);
    // A 32-bit length, then the bytes.
    void Bytes(std::span<const std::uint8_t> bytes);
    // The bytes as they are, already laid out little-endian by the caller.
    void Raw(std::span<const std::uint8_t> bytes) { out_.insert(out_.end(), bytes.begin(), bytes.end()); }
    void Text(std::string_view text);

private:
    void Little(std::uint64_t value, int width) {
        for (int i = 0; i < width; ++i, value >>= 8) out_.push_back(static_cast<std::uint8_t>(value));
    }

    std::vector<std::uint8_t>& out_;
};

class ByteReader {
public:
    explicit ByteReader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    std::uint8_t U8() { return static_cast<std::uint8_t>(Little(1)); }
    std::uint16_t U16() { return static_cast<std::uint16_t>(Little(2)); }
    std::uint32_t U32() { return static_cast<std::uint32_t>(Little(4)); }
    std::uint64_t U64() { return Little(8); }
    std::int32_t I32() { return static_cast<std::int32_t>(U32()); }
    std::int64_t I64() { return static_cast<std::int64_t>(U64()); }
    float F32();
    double F64();
    // A length-prefixed string of at most `limit` bytes; a longer one fails the reader, so a
    // damaged length never makes us allocate what the file does not hold.
    std::span<const std::uint8_t> Bytes(std::size_t limit = SIZE_MAX);
    std::string Text(std::size_t limit = SIZE_MAX);

    bool ok() const { return ok_; }
    bool atEnd() const { return ok_ && at_ == bytes_.size(); }
    std::size_t remaining() const { return ok_ ? bytes_.size() - at_ : 0; }
    std::size_t offset() const { return at_; }
    // Marks the reader failed, for a value that was read whole but makes no sense.
    void Fail() { ok_ = false; }

private:
    bool Take(std::size_t count) {
        if (!ok_ || bytes_.size() - at_ < count) {
            ok_ = false;
            return false;
        }
        return true;
    }
    std::uint64_t Little(int width);

    std::span<const std::uint8_t> bytes_;
    std::size_t at_ = 0;
    bool ok_ = true;
};

}  // namespace longshot::recording
