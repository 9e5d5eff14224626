#pragma once
// Where sounds go: the device of the desktop app, or the null backend that records what played
// (tests, headless runs). One backend serves the process, chosen at start-up; until one is set,
// plays go to a built-in null backend. Main thread only.
#include <memory>

namespace longshot {

class AudioClip;
class AudioSource;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;

    // The source's own voice: a new Play stops what that source was playing.
    virtual void Play(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    // A sound of its own that overlaps whatever the source plays.
    virtual void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) = 0;
    // Stops the source's voice (its one-shots play out). Also called as the source goes away,
    // after which the backend must not touch it.
    virtual void Stop(const AudioSource& source) = 0;
};

namespace Audio {

// Installs the backend (null: back to the built-in null backend); returns the one it replaces.
std::shared_ptr<AudioBackend> SetBackend(std::shared_ptr<AudioBackend> backend);
AudioBackend& backend();

}  // namespace Audio

}  // namespace longshot
