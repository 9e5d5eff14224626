// The WAV decoder on files made byte by byte: each encoding we read, and each way a file can lie.
#include "platform/audio/WavDecoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include <string>
#include <vector>

namespace longshot {
namespace {

// Builds WAVE files in memory and checks that decoding gives either samples or an error text. U16
// and U32 write little-endian numbers, Wav assembles them into a file whose header fields can be
// set to values that don't fit the data, and Decode passes the bytes on. One table compares
// decoded samples, the other only asks for a refusal, whatever its wording.
std::string U32(std::uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }
std::string U16(std::uint16_t v) { return {char(v), char(v >> 8)}; }

// A WAVE file with one fmt chunk (format code, channels, rate, bits) and one data chunk.
std::string Wav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate, std::uint16_t bits,
                const std::string& data, std::uint32_t declaredData = 0xFFFFFFFF) {
    // Bytes per frame: 16-bit stereo gives 4. The division drops remainders, so 12-bit mono gives
    // 1.
    const std::uint16_t block = std::uint16_t(channels * bits / 8);
    std::string fmt = U16(format) + U16(channels) + U32(rate) + U32(rate * block) + U16(block) +
                      U16(bits);
    std::string body = "WAVE";
    body += "fmt " + U32(std::uint32_t(fmt.size())) + fmt;
    // The default 0xFFFFFFFF means the real size, so that value itself can't be declared. No pad
    // byte follows data of odd length.
    body += "data" + U32(declaredData == 0xFFFFFFFF ? std::uint32_t(data.size()) : declaredData) +
            data;
    return "RIFF" + U32(std::uint32_t(body.size())) + body;
}

std::variant<DecodedWav, std::string> Decode(const std::string& file) {
    return DecodeWav({reinterpret_cast<const std::uint8_t*>(file.data()), file.size()});
}

struct GoodCase {
    const char* name;
    std::string file;
    int channels;
    std::vector<float> samples;
};

TEST(WavDecoder, ReadsEachEncoding) {
    const std::string f32half = [] {
        float h = 0.5f;
        std::string s(4, '\0');
        std::memcpy(s.data(), &h, 4);
        return s;
    }();
    // Samples are scaled to -1..1 and interleaved. For 8 bits 0x80 is zero, so 0xC0 gives 64 / 128
    // = 0.5; for 16 bits 0xC000 is -16384, and over 32768 that is -0.5. In the cut-off row a frame
    // takes 4 bytes, so the fifth byte is left over.
    const GoodCase cases[] = {
        {"pcm8 unsigned", Wav(1, 1, 8000, 8, std::string{char(0x80), char(0xC0), char(0x00)}), 1,
         {0.0f, 0.5f, -1.0f}},
        {"pcm16 stereo", Wav(1, 2, 44100, 16, U16(0x4000) + U16(0xC000)), 2, {0.5f, -0.5f}},
        {"pcm24", Wav(1, 1, 48000, 24, std::string{0, 0, char(0xC0)}), 1, {-0.5f}},
        {"pcm32", Wav(1, 1, 48000, 32, U32(0x40000000)), 1, {0.5f}},
        {"float32", Wav(3, 1, 22050, 32, f32half), 1, {0.5f}},
        {"a cut-off last frame is dropped", Wav(1, 2, 44100, 16, U16(0x4000) + U16(0x4000) + "x"),
         2, {0.5f, 0.5f}},
        {"data longer than declared is cut to the file", Wav(1, 1, 8000, 16, U16(0x4000), 1000), 1,
         {0.5f}},
    };
    for (const auto& c : cases) {
        auto decoded = Decode(c.file);
        // Stops here on a refusal, as reading the samples from the error alternative would throw;
        // the error text is fetched only when the check fails.
        ASSERT_TRUE(std::holds_alternative<DecodedWav>(decoded))
            << c.name << ": " << std::get<std::string>(decoded);
        const auto& wav = std::get<DecodedWav>(decoded);
        EXPECT_EQ(wav.channels, c.channels) << c.name;
        // Must hold before the loop, which indexes both lists by the expected size.
        ASSERT_EQ(wav.samples.size(), c.samples.size()) << c.name;
        for (std::size_t i = 0; i < c.samples.size(); ++i)
            EXPECT_NEAR(wav.samples[i], c.samples[i], 1e-6) << c.name << " sample " << i;
    }
}

TEST(WavDecoder, RefusesWhatItCannotRead) {
    // The 36 bytes kept for "no data chunk" are the 12-byte RIFF header, the 8-byte chunk header
    // and 16 bytes of format. The last row declares 16 format bytes but holds 2.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"not RIFF", "RIFX" + U32(4) + "WAVE"},
        {"no format chunk", "RIFF" + U32(12) + "WAVEdata" + U32(0)},
        {"no data chunk", Wav(1, 1, 8000, 16, "").substr(0, 36)},
        {"ADPCM", Wav(2, 1, 8000, 4, "abcd")},
        {"12-bit PCM", Wav(1, 1, 8000, 12, "abcd")},
        {"no channels", Wav(1, 0, 8000, 16, "abcd")},
        {"rate 0", Wav(1, 1, 0, 16, "abcd")},
        {"truncated format chunk", "RIFF" + U32(16) + "WAVEfmt " + U32(16) + "ab"},
    };
    for (const auto& [name, file] : cases)
        EXPECT_TRUE(std::holds_alternative<std::string>(Decode(file))) << name;
}

}  // namespace
}  // namespace longshot
