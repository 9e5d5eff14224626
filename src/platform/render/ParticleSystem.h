#pragma once
// A particle emitter (muzzle flash, dust, hit puffs). Headless it only counts its plays; the
// window's renderer draws a burst for each.
#include "platform/engine/Component.h"

namespace longshot {

class ParticleSystem : public Component {
public:
    // Starts a burst from the beginning, also when one is still going.
    void Play() {
        ++playCount_;
        playing_ = true;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Plays since the emitter was made, for tests and the renderer.
    int playCount() const { return playCount_; }

private:
    int playCount_ = 0;
    bool playing_ = false;
};

}  // namespace longshot
