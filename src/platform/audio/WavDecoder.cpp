/*
 * Decodes a WAV file held in memory into interleaved float samples, or returns the reason it
 * cannot. DecodeWav walks the chunks until it has both a format and a data chunk, in either order,
 * then checks the encoding, channels and rate before it sizes the output. Sample converts one
 * value at a time and relies on those checks having been made.
 */
#include "platform/audio/WavDecoder.h"

#include <algorithm>
#include <cstring>

namespace longshot {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t Le32(const std::uint8_t* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t Le16(const std::uint8_t* p) { return std::uint16_t(p[0] | p[1] << 8); }

bool Tag(const std::uint8_t* p, const char (&tag)[5]) { return std::memcmp(p, tag, 4) == 0; }

// PCM is divided by half its range, so 16-bit -32768 becomes -1 and 32767 lands just under 1.
// Float samples are passed on as stored, without clamping.
float Sample(const std::uint8_t* p, std::uint16_t format, int bits) {
    if (format == kFormatFloat) {
        float value;
        std::uint32_t raw = Le32(p);
        std::memcpy(&value, &raw, sizeof value);
        return value;
    }
    switch (bits) {
        case 8: return (int(p[0]) - 128) / 128.0f;  // 8-bit PCM is unsigned
        case 16: return std::int16_t(Le16(p)) / 32768.0f;
        case 24: {
            std::int32_t v = std::int32_t(p[0] | p[1] << 8 | p[2] << 16);
            // Extends the sign from bit 23: 0xFFFFFF is 16777215, and less 16777216 it is -1.
            if (v & 0x800000) v -= 0x1000000;
            return v / 8388608.0f;
        }
        default: return std::int32_t(Le32(p)) / 2147483648.0f;
    }
}

}  // namespace

std::variant<DecodedWav, std::string> DecodeWav(std::span<const std::uint8_t> file) {
    if (file.size() < 12 || !Tag(file.data(), "RIFF") || !Tag(file.data() + 8, "WAVE"))
        return std::string("not a RIFF/WAVE file");

    std::uint16_t format = 0, channels = 0, bits = 0;
    std::uint32_t frequency = 0;
    bool haveFormat = false;
    std::span<const std::uint8_t> data;
    bool haveData = false;

    // Chunks follow one another, each padded to an even length; unknown ones are skipped.
    std::size_t at = 12;
    // The test that eight header bytes remain also keeps file.size() - body below from wrapping
    // under zero.
    while (at + 8 <= file.size() && !(haveFormat && haveData)) {
        const std::uint8_t* header = file.data() + at;
        const std::size_t declared = Le32(header + 4);
        const std::size_t body = at + 8;
        // A data chunk that claims more than the file holds is cut to what is there, as players
        // do with a file whose writer never came back to fix the length.
        const std::size_t size = std::min(declared, file.size() - body);
        if (Tag(header, "fmt ")) {
            // The fields read below reach up to byte 15, the end of the bit depth.
            if (size < 16) return std::string("format chunk too short");
            const std::uint8_t* f = file.data() + body;
            format = Le16(f);
            channels = Le16(f + 2);
            frequency = Le32(f + 4);
            bits = Le16(f + 14);
            if (format == kFormatExtensible) {
                if (size < 26) return std::string("extensible format chunk too short");
                format = Le16(f + 24);  // the sub-format GUID begins with the plain format code
            }
            haveFormat = true;
        } else if (Tag(header, "data")) {
            data = file.subspan(body, size);
            haveData = true;
        }
        // The step uses the declared length, not the cut one: a chunk of 5 bytes with its body at
        // 20 puts the next header at 26. A chunk that was cut short therefore ends the loop.
        at = body + declared + (declared & 1);
        if (at < body) break;  // the declared length overflowed
    }

    if (!haveFormat) return std::string("no format chunk");
    if (!haveData) return std::string("no data chunk");
    const bool pcm = format == kFormatPcm && (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    const bool floating = format == kFormatFloat && bits == 32;
    // Past this point bits is 8, 16, 24 or 32, so a sample has at least one byte and the default
    // case in Sample means 32-bit PCM.
    if (!pcm && !floating)
        return "unsupported encoding (format " + std::to_string(format) + ", " +
               std::to_string(bits) + " bits)";
    // Refusing zero channels also keeps frameBytes from being zero in the division below.
    if (channels == 0 || channels > 8) return "unsupported channel count " + std::to_string(channels);
    if (frequency == 0 || frequency > 384000)
        return "unsupported sample rate " + std::to_string(frequency);

    const std::size_t sampleBytes = bits / 8u;
    const std::size_t frameBytes = sampleBytes * channels;
    // In 16-bit stereo a frame is 4 bytes, so 10 bytes of data give 2 frames and 4 samples.
    const std::size_t frames = data.size() / frameBytes;  // a cut-off last frame is dropped
    DecodedWav decoded;
    decoded.frequency = static_cast<int>(frequency);
    decoded.channels = channels;
    decoded.samples.resize(frames * channels);
    for (std::size_t i = 0; i < decoded.samples.size(); ++i)
        decoded.samples[i] = Sample(data.data() + i * sampleBytes, format, bits);
    return decoded;
}

}  // namespace longshot
