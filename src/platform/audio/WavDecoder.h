#pragma once
// Decodes a RIFF/WAVE file held in memory into interleaved 32-bit float samples. Reads PCM of 8,
// 16, 24 and 32 bits and 32-bit IEEE float, plain or in the extensible format: what sound tools
// write for game effects. Every length in the file is checked against the bytes there are.
#include <cstdint>
#include <span>
#include <string>
#include <variant>
#include <vector>

namespace longshot {

struct DecodedWav {
    int frequency = 0;  // sample frames a second
    int channels = 0;
    std::vector<float> samples;  // channels interleaved, -1..1
};

// The decoded sound, or why the bytes are not a WAV we can read.
std::variant<DecodedWav, std::string> DecodeWav(std::span<const std::uint8_t> file);

}  // namespace longshot
