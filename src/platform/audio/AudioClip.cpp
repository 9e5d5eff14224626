/*
 * Holds decoded sound samples and works out their length from the sample count, channels and rate.
 * LoadWav reads a whole file into memory, has DecodeWav decode it and moves the samples into a new
 * clip.
 */
#include "platform/audio/AudioClip.h"

#include "platform/audio/WavDecoder.h"
#include "platform/log/Log.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace longshot {

// At least one channel is kept, so samples() never divides by zero.
AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels < 1 ? 1 : channels),
      data_(std::move(data)) {}

int AudioClip::samples() const {
    return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
}

// For example, 88200 values in 2 channels are 44100 frames, which at 44100 a second last 1 second.
float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                    std::istreambuf_iterator<char>());
    // A file that cannot be opened ends here; an empty one passes and is refused by DecodeWav.
    if (!in.good() && !in.eof()) {
        Debug::LogWarning("Resources: cannot read sound {}", file.string());
        return nullptr;
    }
    auto decoded = DecodeWav(bytes);
    if (auto* why = std::get_if<std::string>(&decoded)) {
        Debug::LogWarning("Resources: cannot read sound {}: {}", file.string(), *why);
        return nullptr;
    }
    auto& wav = std::get<DecodedWav>(decoded);
    return std::make_shared<AudioClip>(std::move(name), wav.frequency, wav.channels,
                                       std::move(wav.samples));
}

}  // namespace longshot
