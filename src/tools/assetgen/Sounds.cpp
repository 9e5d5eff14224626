/*
 * Synthesises the game's shots, clicks, lens sounds and menu tunes from noise and sine waves, and
 * writes them as mono 16-bit WAV files. Each generator starts from a Silence buffer of the right
 * length, fills it with floats meant to stay within -1..1 and returns it; Write then turns them
 * into bytes. WriteSounds pairs generators with file names and stops writing after the first
 * error. Noise seeds are fixed, so a sound does not depend on which others were made before it.
 */
#include "tools/assetgen/Sounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <vector>

namespace longshot::assetgen {
namespace {

// Sizes the buffers, turns sample indices into seconds and goes into the WAV header. The smoothing
// factors in Shot and Zoom apply per sample, so another rate would change their tone while the
// sines kept their pitch.
constexpr int kRate = 22050;
constexpr float kPi = 3.14159265f;

using Samples = std::vector<float>;

// A repeatable noise source, so every build writes the same bytes.
class Noise {
public:
    // The multiplication spreads neighbouring seeds such as 100 and 101 far apart. Unsigned
    // overflow is intended here and in Next, as arithmetic modulo 2^32.
    explicit Noise(std::uint32_t seed) : state_(seed * 747796405u + 2891336453u) {}
    float Next() {
        state_ = state_ * 1664525u + 1013904223u;
        // The low 8 bits are dropped because they repeat soonest in this kind of generator. The
        // remaining 24 bits fit a float exactly and map to -1 up to just below 1.
        return static_cast<float>(state_ >> 8) / 8388608.0f - 1.0f;
    }

private:
    std::uint32_t state_;
};

Samples Silence(float seconds) {
    return Samples(static_cast<std::size_t>(seconds * kRate), 0.0f);
}

// A shot: a crack of bright noise, a low thump and a tail, heavier for bigger calibres.
Samples Shot(int type, int number) {
    Samples s = Silence(0.45f + 0.25f * type);
    Noise noise(static_cast<std::uint32_t>(100 + 10 * type + number));
    float low = 0;
    const float thump = 70.0f + 25.0f * (2 - type) + 6.0f * number;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const float t = static_cast<float>(i) / kRate;
        const float n = noise.Next();
        // A one-pole low-pass: low moves a small step towards each noise sample. The step shrinks
        // from 0.14 for type 0 to 0.08 for type 2, which makes bigger guns sound duller.
        low += (n - low) * (0.08f + 0.03f * (2 - type));
        // Three layers with their own decay: the crack dies fastest, the boom next and the
        // filtered noise last, as the tail. For type 0 the rates are 90, 18 and 9 per second.
        const float crack = n * std::exp(-t * (90.0f - 15.0f * type));
        const float body = low * 2.2f * std::exp(-t * (9.0f - 2.0f * type));
        const float boom = std::sin(2 * kPi * thump * t) * std::exp(-t * 18.0f) * (0.5f + 0.2f * type);
        // tanh bends loud peaks smoothly instead of cutting them, and the factor keeps the result
        // within 0.85.
        s[i] = std::tanh(1.6f * (crack + body + boom)) * 0.85f;
    }
    return s;
}

// Clicks of metal on metal at the given times.
Samples Clicks(float seconds, std::vector<float> at, std::uint32_t seed) {
    Samples s = Silence(seconds);
    Noise noise(seed);
    for (float start : at) {
        const auto first = static_cast<std::size_t>(start * kRate);
        // A click lasts at most 1837 samples, about 83 ms, by when the decay has reached roughly
        // e^-7.5, so the cut is not heard. The buffer's end can cut it sooner, as in the 0.08 s
        // menu click.
        for (std::size_t i = first; i < std::min(s.size(), first + kRate / 12); ++i) {
            const float t = static_cast<float>(i - first) / kRate;
            s[i] += (noise.Next() * 0.6f + std::sin(2 * kPi * 2400 * t) * 0.5f) * std::exp(-t * 90);
        }
    }
    // Clicks are added together, so a loud peak or an overlap can exceed 1.
    for (float& v : s) v = std::clamp(v, -1.0f, 1.0f);
    return s;
}

// A lens ring turning: a band of noise sweeping up (or down).
Samples Zoom(bool up) {
    Samples s = Silence(0.35f);
    Noise noise(up ? 7u : 9u);
    float band = 0, phase = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
        // Here t is the fraction of the sound played, 0 to 1, not seconds.
        const float t = static_cast<float>(i) / s.size();
        band += (noise.Next() - band) * 0.2f;
        const float f = up ? 300 + 900 * t : 1200 - 900 * t;
        // Phase is summed step by step because the pitch moves; computing sin(2 * pi * f * t) from
        // the current f would bend the sweep away from the intended 300 to 1200 Hz.
        phase += 2 * kPi * f / kRate;
        // The half sine over the whole length starts and ends at silence, so neither end clicks.
        s[i] = (band * 0.5f + std::sin(phase) * 0.15f) * std::sin(kPi * t) * 0.8f;
    }
    return s;
}

// A short tune on a soft square-ish voice over a bass, looped by the menu.
Samples Tune(const std::vector<int>& melody, const std::vector<int>& bass, float beat) {
    Samples s = Silence(beat * static_cast<float>(melody.size()));
    // Semitones count from 220 Hz: 12 gives 440, and the bass, taken 24 lower, plays 0 as 55 Hz.
    auto note = [](int semitone) { return 220.0f * std::pow(2.0f, semitone / 12.0f); };
    for (std::size_t k = 0; k < melody.size(); ++k) {
        // Computed from k each time, so the fraction lost in rounding a beat to samples does not
        // build up over the tune.
        const auto first = static_cast<std::size_t>(beat * k * kRate);
        const auto length = static_cast<std::size_t>(beat * kRate);
        for (std::size_t i = 0; i < length && first + i < s.size(); ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float envelope = std::min(1.0f, t * 40) * std::exp(-t * 3.0f);
            float v = 0;
            // A negative entry is a rest for the melody only; the bass plays on.
            if (melody[k] >= 0) {
                const float f = note(melody[k]);
                v += (std::sin(2 * kPi * f * t) + 0.3f * std::sin(6 * kPi * f * t)) * 0.22f * envelope;
            }
            // A shorter bass line repeats: 8 notes under 16 beats play twice. It must not be
            // empty, as the remainder would divide by zero.
            const int b = bass[k % bass.size()];
            v += std::sin(2 * kPi * note(b - 24) * t) * 0.25f * std::min(1.0f, t * 20) * std::exp(-t * 1.5f);
            s[first + i] += v;
        }
    }
    return s;
}

std::string Write(const std::filesystem::path& file, const Samples& samples) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    // Bytes are written lowest first by hand, as WAV requires, whatever the machine's own byte
    // order.
    auto u32 = [&](std::uint32_t v) {
        const char b[4] = {static_cast<char>(v), static_cast<char>(v >> 8), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 24)};
        out.write(b, 4);
    };
    auto u16 = [&](std::uint16_t v) {
        const char b[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
        out.write(b, 2);
    };
    const auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: of the 44 header bytes, 36 remain, plus the
    // samples.
    u32(36 + bytes);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(kRate);
    // Bytes per second, then bytes per sample frame and bits per sample; all three must change
    // together with the sample format or channel count.
    u32(kRate * 2);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(bytes);
    // Full scale is 32000, a little under the 16-bit limit of 32767. Going through int16_t keeps
    // the two's complement pattern of negative samples.
    for (float v : samples) u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32000))));
    return out ? std::string() : "cannot write " + file.string();
}

}  // namespace

std::string WriteSounds(const std::filesystem::path& root) {
    const std::filesystem::path audio = root / "AudioDone";
    std::string error;
    auto save = [&](const Samples& samples, const std::string& name) {
        // Later sounds are still synthesised after a failure but not written, so the first error
        // is the one returned.
        if (error.empty()) error = Write(audio / (name + ".wav"), samples);
    };
    for (int type = 1; type <= 3; ++type)
        for (int number = 0; number < 7; ++number)
            save(Shot(type - 1, number), "fire_" + std::to_string(type) + "_" + std::to_string(number));
    // The same samples as fire_2_0, under a general name.
    save(Shot(1, 0), "shot");
    save(Clicks(0.5f, {0.02f, 0.30f}, 3), "magazine_unload_01");
    save(Clicks(0.6f, {0.02f, 0.25f, 0.45f}, 4), "magazine_load_01");
    save(Zoom(true), "gun_rifle_sniper_scope_zoom_lens_01");
    save(Zoom(false), "gun_rifle_sniper_scope_zoom_lens_02");
    save(Clicks(0.08f, {0.0f}, 5), "ClickMenu");
    save(Clicks(0.06f, {0.0f}, 6), "ClickDial");
    save(Tune({0, 3, 7, 10, 7, 3, 5, -1, 0, 3, 7, 12, 10, 7, 5, -1}, {0, 0, 5, 5, 3, 3, 7, 7}, 0.375f),
         "MenuFirst");
    save(Tune({7, 5, 3, 5, 7, 7, 7, -1, 5, 5, 5, -1, 7, 10, 10, -1}, {3, 3, 10, 10, 8, 8, 7, 7}, 0.375f),
         "MenuAfterFight");
    return error;
}

}  // namespace longshot::assetgen
