/*
 * Writes small valid PNG and WAV files, and arbitrary bytes for broken ones, creating parent
 * directories as needed. The WAV is assembled by hand and goes through the raw byte writer, while
 * the PNG is encoded by stb.
 */
#pragma once
// Tiny real assets written by the tests themselves into a temporary resources root.
#include <stb_image_write.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace longshot::test {

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

// A mono 16-bit PCM WAV of `frames` samples of silence.
inline void WriteWav(const std::filesystem::path& file, int frequency, int frames) {
    // RIFF numbers are little-endian, so shifting fixes the order on any host: 22050 is 0x5622 and
    // becomes 22 56 00 00.
    auto u32 = [](std::uint32_t v) {
        return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)};
    };
    auto u16 = [](std::uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::uint32_t dataBytes = static_cast<std::uint32_t>(frames) * 2;
    // The RIFF size leaves out its own first 8 bytes: 2205 frames give 4410 data bytes and a size
    // of 4446.
    std::string wav = "RIFF" + u32(36 + dataBytes) + "WAVE";
    wav +=
        "fmt " + u32(16) + u16(1) + u16(1) + u32(frequency) + u32(frequency * 2) + u16(2) + u16(16);
    wav += "data" + u32(dataBytes) + std::string(dataBytes, '\0');
    WriteBytes(file, wav);
}

// A 4 × 4 RGBA PNG, every pixel the given colour.
inline void WritePng(const std::filesystem::path& file, std::uint32_t rgba) {
    std::filesystem::create_directories(file.parent_path());
    std::vector<std::uint8_t> pixels;
    for (int i = 0; i < 16; ++i)
        pixels.insert(pixels.end(), {std::uint8_t(rgba >> 24), std::uint8_t(rgba >> 16),
                                     std::uint8_t(rgba >> 8), std::uint8_t(rgba)});
    // The last argument is the row stride, 4 pixels of 4 bytes.
    stbi_write_png(file.c_str(), 4, 4, 4, pixels.data(), 16);
}

}  // namespace longshot::test
