#pragma once
// A sound, decoded from WAV into 32-bit float samples (channels interleaved). Loaded by
// Resources::Load<AudioClip>("AudioDone/...") or made by code (tests, generated tones).
#include "platform/resources/Resources.h"

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

class AudioClip {
public:
    AudioClip(std::string name, int frequency, int channels, std::vector<float> data);

    // Null, with a warning naming the file and the reason, for a file that is not a WAV we read.
    static std::shared_ptr<AudioClip> LoadWav(const std::filesystem::path& file, std::string name);

    const std::string& name() const { return name_; }
    int frequency() const { return frequency_; }  // sample frames a second
    int channels() const { return channels_; }
    int samples() const;   // sample frames (per channel)
    float length() const;  // seconds
    const std::vector<float>& data() const { return data_; }

private:
    std::string name_;
    int frequency_;
    int channels_;
    std::vector<float> data_;
};

template <>
struct ResourceLoader<AudioClip> {
    static constexpr std::array<std::string_view, 1> extensions{".wav"};
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& file, std::string name) {
        return AudioClip::LoadWav(file, std::move(name));
    }
};

}  // namespace longshot
