/*
 * Encodes floats as the integers with the same bits, and texts as length-prefixed bytes, so byte
 * order and bounds checks stay with the integer and byte-string code.
 */
#include "app/recording/RecordBytes.h"

#include <bit>

namespace longshot::recording {

void ByteWriter::F32(float value) { U32(std::bit_cast<std::uint32_t>(value)); }

void ByteWriter::F64(double value) { U64(std::bit_cast<std::uint64_t>(value)); }

void ByteWriter::Bytes(std::span<const std::uint8_t> bytes) {
    U32(static_cast<std::uint32_t>(bytes.size()));
    out_.insert(out_.end(), bytes.begin(), bytes.end());
}

void ByteWriter::Text(std::string_view text) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    Bytes({data, text.size()});
}

float ByteReader::F32() { return std::bit_cast<float>(U32()); }

double ByteReader::F64() { return std::bit_cast<double>(U64()); }

std::uint64_t ByteReader::Little(int width) {
    if (!Take(static_cast<std::size_t>(width))) return 0;
    std::uint64_t value = 0;
    // The lowest byte comes first: bytes 02 01 with width 2 give 0x02 | 0x01 << 8 = 0x0102.
    for (int i = 0; i < width; ++i)
        value |= static_cast<std::uint64_t>(bytes_[at_ + static_cast<std::size_t>(i)]) << (8 * i);
    at_ += static_cast<std::size_t>(width);
    return value;
}

std::span<const std::uint8_t> ByteReader::Bytes(std::size_t limit) {
    const std::uint32_t length = U32();
    if (!ok_ || length > limit || !Take(length)) {
        ok_ = false;
        return {};
    }
    // A view into the input given to the constructor, valid only as long as that input is; Text
    // copies it.
    const auto bytes = bytes_.subspan(at_, length);
    at_ += length;
    return bytes;
}

std::string ByteReader::Text(std::size_t limit) {
    const auto bytes = Bytes(limit);
    return {bytes.begin(), bytes.end()};
}

}  // namespace longshot::recording
