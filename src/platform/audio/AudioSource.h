#pragma once
// A sound player on an object: a clip (loaded or set by code), a volume, Play and PlayOneShot.
// Plays go to the process's AudioBackend. Main thread only.
#include "platform/audio/AudioClip.h"
#include "platform/engine/Component.h"

#include <memory>

namespace longshot {

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1.0f;  // 0..1; clamped when played

    AudioSource() = default;
    AudioSource(const AudioSource& other)
        : Component(other), clip(other.clip), volume(other.volume) {}

    // Plays the clip on this source's voice, replacing what it played. Nothing without a clip;
    // a warning and nothing on a disabled source or an inactive object.
    void Play();
    // Plays the clip over whatever this source plays, at volume × volumeScale.
    void PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale = 1.0f);
    void Stop();

protected:
    void OnDisable() override;

private:
    bool CanPlay(const char* what) const;
};

}  // namespace longshot
