#include "platform/audio/AudioClip.h"

#include "platform/log/Log.h"

#include <SDL.h>

#include <cstring>

namespace longshot {

AudioClip::AudioClip(std::string name, int frequency, int channels, std::vector<float> data)
    : name_(std::move(name)),
      frequency_(frequency),
      channels_(channels < 1 ? 1 : channels),
      data_(std::move(data)) {}

int AudioClip::samples() const {
    return static_cast<int>(data_.size() / static_cast<std::size_t>(channels_));
}

float AudioClip::length() const {
    return frequency_ > 0 ? static_cast<float>(samples()) / frequency_ : 0.0f;
}

std::shared_ptr<AudioClip> AudioClip::LoadWav(const std::filesystem::path& file, std::string name) {
    // SDL reads every WAV encoding we may meet (PCM of any width, float, ADPCM) and needs no
    // audio device for it.
    SDL_AudioSpec wav;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV(file.c_str(), &wav, &buffer, &length)) {
        Debug::LogWarning("Resources: cannot read sound {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    SDL_AudioCVT convert;
    int built = SDL_BuildAudioCVT(&convert, wav.format, wav.channels, wav.freq, AUDIO_F32SYS,
                                  wav.channels, wav.freq);
    if (built < 0) {
        Debug::LogWarning("Resources: cannot convert sound {}: {}", file.string(), SDL_GetError());
        SDL_FreeWAV(buffer);
        return nullptr;
    }
    std::vector<Uint8> bytes(static_cast<std::size_t>(length) *
                             static_cast<std::size_t>(convert.len_mult));
    if (length > 0) std::memcpy(bytes.data(), buffer, length);
    SDL_FreeWAV(buffer);
    convert.buf = bytes.data();
    convert.len = static_cast<int>(length);
    if (built == 1 && SDL_ConvertAudio(&convert) < 0) {
        Debug::LogWarning("Resources: cannot convert sound {}: {}", file.string(), SDL_GetError());
        return nullptr;
    }
    std::size_t converted = built == 1 ? static_cast<std::size_t>(convert.len_cvt) : length;
    std::vector<float> data(converted / sizeof(float));
    std::memcpy(data.data(), bytes.data(), data.size() * sizeof(float));
    return std::make_shared<AudioClip>(std::move(name), wav.freq, wav.channels, std::move(data));
}

}  // namespace longshot
