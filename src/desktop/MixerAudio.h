#pragma once
// The audio sink on SDL2_mixer: each clip is converted once to the device's format and kept for
// the life of the window; a voice (a sound player) owns at most one channel at a time.
#include "desktop/DesktopApi.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace longshot::desktop {

class MixerAudio : public AudioSink {
public:
    // Opens the device; check status() for the outcome.
    MixerAudio();
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    // Empty when the device opened, else why not.
    const std::string& status() const { return status_; }

    void Play(std::uint64_t voice, const ClipData& clip, float volume, bool oneShot) override;
    void Stop(std::uint64_t voice) override;

private:
    struct Chunk {
        Mix_Chunk* chunk = nullptr;
        Uint8* buffer = nullptr;
    };
    Mix_Chunk* ChunkOf(const ClipData& clip);

    std::string status_;
    bool open_ = false;
    int frequency_ = 0, channels_ = 0;
    Uint16 format_ = 0;
    std::unordered_map<std::uint64_t, Chunk> chunks_;
    std::unordered_map<std::uint64_t, int> voiceChannel_;
    std::vector<std::uint64_t> channelVoice_;  // 0: a one-shot or free
};

}  // namespace longshot::desktop
