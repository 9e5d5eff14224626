#include "platform/audio/AudioSource.h"

#include "platform/audio/AudioBackend.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Log.h"

#include <algorithm>

namespace longshot {

namespace {

// A volume that is not a number plays silent rather than at an undefined level.
float Clamp01(float v) {
    return v > 0.0f ? std::min(v, 1.0f) : 0.0f;
}

}  // namespace

bool AudioSource::CanPlay(const char* what) const {
    if (isActiveAndEnabled()) return true;
    Debug::LogWarning(
        "AudioSource on \"{}\": cannot {} while it is disabled or its object inactive",
        gameObject().name, what);
    return false;
}

void AudioSource::Play() {
    if (!clip || !CanPlay("play")) return;
    Audio::backend().Play(*this, *clip, Clamp01(volume));
}

void AudioSource::PlayOneShot(const std::shared_ptr<const AudioClip>& oneShot, float volumeScale) {
    if (!oneShot || !CanPlay("play a one-shot")) return;
    Audio::backend().PlayOneShot(*this, *oneShot, Clamp01(Clamp01(volume) * volumeScale));
}

void AudioSource::Stop() {
    Audio::backend().Stop(*this);
}

// Deactivation and destruction both pass here: the backend lets go of this source.
void AudioSource::OnDisable() {
    Audio::backend().Stop(*this);
}

}  // namespace longshot
