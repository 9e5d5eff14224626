#pragma once
// A particle emitter (muzzle flash, dust, hit puffs). Headless it only counts its plays; the
// window's renderer draws a burst for each.
#include "platform/engine/Component.h"

namespace longshot {

class ParticleSystem : public Component {
public:
    // Starts a burst by itself whenever it starts taking part: when a copy of an effect
    // template is placed, and again each time its object is shown after being hidden, as a
    // fresh emitter would. A muzzle flash leaves it off and is played by the shot.
    bool playOnAwake = false;

    // Starts a burst from the beginning, also when one is still going.
    void Play() {
        ++playCount_;
        playing_ = true;
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Plays since the emitter was made, for tests and the renderer.
    int playCount() const { return playCount_; }

protected:
    void OnEnable() override {
        if (playOnAwake) Play();
    }
    void OnDisable() override { playing_ = false; }

private:
    int playCount_ = 0;
    bool playing_ = false;
};

}  // namespace longshot
