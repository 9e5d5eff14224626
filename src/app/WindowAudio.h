#pragma once
// The game's audio backend in a windowed run: plays go to the window module's SDL2_mixer sink.
// Each sound player is a voice keyed by its address (the backend is told when it goes away);
// a clip is keyed by its name and length, the module converting it once.
#include "desktop/DesktopApi.h"
#include "platform/audio/AudioBackend.h"

namespace longshot {

class WindowAudioBackend : public AudioBackend {
public:
    explicit WindowAudioBackend(desktop::AudioSink& sink) : sink_(sink) {}

    void Play(const AudioSource& source, const AudioClip& clip, float volume) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;

private:
    desktop::AudioSink& sink_;
};

}  // namespace longshot
