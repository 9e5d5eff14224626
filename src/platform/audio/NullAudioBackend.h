#pragma once
// Plays nothing and remembers every play: clip name, volume, one-shot or not, the source's
// object. Tests install one and read `plays`; headless runs use it in place of a device.
#include "platform/audio/AudioBackend.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>

namespace longshot {

class NullAudioBackend : public AudioBackend {
public:
    struct PlayRecord {
        std::string clipName;
        float volume;  // after the source's volume and the one-shot's scale, 0..1
        bool oneShot;
        std::string sourceObject;
    };
    // Older records are dropped beyond this, so a long headless session stays small.
    static constexpr std::size_t capacity = 1024;

    void Play(const AudioSource& source, const AudioClip& clip, float volume) override;
    void PlayOneShot(const AudioSource& source, const AudioClip& clip, float volume) override;
    void Stop(const AudioSource& source) override;

    const std::deque<PlayRecord>& plays() const { return plays_; }
    std::uint64_t playCount() const { return playCount_; }  // all plays, dropped ones included
    std::uint64_t stopCount() const { return stopCount_; }
    void Clear();

private:
    void Record(const AudioSource& source, const AudioClip& clip, float volume, bool oneShot);

    std::deque<PlayRecord> plays_;
    std::uint64_t playCount_ = 0;
    std::uint64_t stopCount_ = 0;
};

}  // namespace longshot
