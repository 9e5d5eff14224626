/*
 * Stands in for a sound device by keeping a bounded list of plays and running totals. Both kinds
 * of play go through Record, while a stop is only counted.
 */
#include "platform/audio/NullAudioBackend.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/engine/GameObject.h"

namespace longshot {

void NullAudioBackend::Play(const AudioSource& source, const AudioClip& clip, float volume) {
    Record(source, clip, volume, false);
}

void NullAudioBackend::PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) {
    Record(source, clip, volume, true);
}

// AudioSource::OnDisable calls this too, so the count includes sources that were merely
// deactivated.
void NullAudioBackend::Stop(const AudioSource&) {
    ++stopCount_;
}

void NullAudioBackend::Clear() {
    plays_.clear();
    playCount_ = 0;
    stopCount_ = 0;
}

void NullAudioBackend::Record(const AudioSource& source, const AudioClip& clip, float volume,
                              bool oneShot) {
    ++playCount_;
    // The 1025th play pushes out the first record, while playCount_ goes on to 1025.
    if (plays_.size() == capacity) plays_.pop_front();
    plays_.push_back({clip.name(), volume, oneShot, source.gameObject().name});
}

}  // namespace longshot
