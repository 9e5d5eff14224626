/*
 * Plays clips through SDL2_mixer. Play gets its chunk from ChunkOf, which converts a clip at first
 * use and keeps it under the clip's key, then starts it on a free channel. voiceChannel_ and
 * channelVoice_ map voices to channels and back, and must change together because Stop checks one
 * against the other. If the constructor fails, open_ stays false and Play and Stop return at once.
 */
#include "desktop/MixerAudio.h"

#include <algorithm>
#include <cstring>

namespace longshot::desktop {
namespace {

constexpr int kChannels = 32;

}  // namespace

MixerAudio::MixerAudio() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        status_ = std::string("no audio: ") + SDL_GetError();
        return;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        status_ = std::string("no audio device: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    open_ = true;
    int frequency = 0, channels = 0;
    // The device may have opened with other settings than those asked for, so ChunkOf converts to
    // what is reported here.
    Mix_QuerySpec(&frequency, &format_, &channels);
    frequency_ = frequency;
    channels_ = channels;
    Mix_AllocateChannels(kChannels);
    channelVoice_.assign(kChannels, 0);
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    // Playback stops before the chunks go, since the mixer reads their buffers while it plays.
    // Mix_QuickLoad_RAW leaves the sample memory with the caller, hence the separate SDL_free.
    Mix_HaltChannel(-1);
    for (auto& [key, chunk] : chunks_) {
        Mix_FreeChunk(chunk.chunk);
        SDL_free(chunk.buffer);
    }
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::ChunkOf(const ClipData& clip) {
    if (auto found = chunks_.find(clip.key); found != chunks_.end()) return found->second.chunk;
    if (!clip.samples || clip.frames <= 0 || clip.channels <= 0 || clip.frequency <= 0)
        return nullptr;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_F32SYS, static_cast<Uint8>(clip.channels), clip.frequency,
                          format_, static_cast<Uint8>(channels_), frequency_) < 0)
        return nullptr;
    const int bytes = clip.frames * clip.channels * static_cast<int>(sizeof(float));
    cvt.len = bytes;
    // The conversion runs in place, so len_mult leaves room for its largest stage: 1000 stereo
    // frames are 1000 * 2 * 4 = 8000 bytes before that factor.
    cvt.buf = static_cast<Uint8*>(SDL_malloc(static_cast<std::size_t>(bytes) * cvt.len_mult));
    if (!cvt.buf) return nullptr;
    std::memcpy(cvt.buf, clip.samples, static_cast<std::size_t>(bytes));
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    const Uint32 length = cvt.needed ? static_cast<Uint32>(cvt.len_cvt) : static_cast<Uint32>(bytes);
    Mix_Chunk* chunk = Mix_QuickLoad_RAW(cvt.buf, length);
    if (!chunk) {
        SDL_free(cvt.buf);
        return nullptr;
    }
    chunks_[clip.key] = {chunk, cvt.buf};
    return chunk;
}

void MixerAudio::Play(std::uint64_t voice, const ClipData& clip, float volume, bool oneShot) {
    if (!open_) return;
    Mix_Chunk* chunk = ChunkOf(clip);
    if (!chunk) return;
    if (!oneShot) Stop(voice);
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    // With no free channel the result is -1 and the sound is dropped.
    if (channel < 0 || channel >= kChannels) return;
    Mix_Volume(channel, static_cast<int>(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
    // A channel that ended may now play someone else's sound: forget its old voice.
    for (auto it = voiceChannel_.begin(); it != voiceChannel_.end();)
        it = it->second == channel ? voiceChannel_.erase(it) : std::next(it);
    // A one-shot is stored as 0, so a later Stop for the same voice does not cut it off.
    channelVoice_[static_cast<std::size_t>(channel)] = oneShot ? 0 : voice;
    if (!oneShot) voiceChannel_[voice] = channel;
}

void MixerAudio::Stop(std::uint64_t voice) {
    if (!open_) return;
    auto found = voiceChannel_.find(voice);
    if (found == voiceChannel_.end()) return;
    const int channel = found->second;
    voiceChannel_.erase(found);
    if (channelVoice_[static_cast<std::size_t>(channel)] == voice) {
        Mix_HaltChannel(channel);
        channelVoice_[static_cast<std::size_t>(channel)] = 0;
    }
}

}  // namespace longshot::desktop
