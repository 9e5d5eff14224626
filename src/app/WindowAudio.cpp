/*
 * Turns the game's audio calls into calls on the window module's sink, passing plain values
 * instead of the engine's types. The sink is held by reference and must outlive this backend.
 */
#include "app/WindowAudio.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

#include <functional>

namespace longshot {
namespace {

desktop::ClipData Data(const AudioClip& clip) {
    desktop::ClipData data;
    // The length is shifted clear of the small channel count: 1000 stereo samples contribute 1000
    // * 2^20 and 2.
    data.key = std::hash<std::string>{}(clip.name()) ^
               (static_cast<std::uint64_t>(clip.samples()) << 20) ^
               static_cast<std::uint64_t>(clip.channels());
    // A bare pointer, not a copy, so the clip's buffer must be alive whenever it is read.
    data.samples = clip.data().data();
    data.frames = clip.samples();
    data.channels = clip.channels();
    data.frequency = clip.frequency();
    return data;
}

std::uint64_t Voice(const AudioSource& source) {
    // Unique only while the source lives; a later source may get the same address.
    return reinterpret_cast<std::uintptr_t>(&source);
}

}  // namespace

void WindowAudioBackend::Play(const AudioSource& source, const AudioClip& clip, float volume) {
    sink_.Play(Voice(source), Data(clip), volume, false);
}

void WindowAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip,
                                     float volume) {
    sink_.Play(Voice(source), Data(clip), volume, true);
}

void WindowAudioBackend::Stop(const AudioSource& source) {
    sink_.Stop(Voice(source));
}

}  // namespace longshot
