#pragma once
// A particle emitter (muzzle flash, dust, hit puffs). Headless it only counts its plays; the
// window's renderer draws a burst of sparks for each, for `duration` seconds after the play.
#include "platform/engine/Component.h"
#include "platform/engine/Time.h"
#include "platform/math/Color.h"

namespace longshot {

class ParticleSystem : public Component {
public:
    // Starts a burst by itself whenever it starts taking part: when a copy of an effect
    // template is placed, and again each time its object is shown after being hidden, as a
    // fresh emitter would. A muzzle flash leaves it off and is played by the shot.
    bool playOnAwake = false;
    // The look of a burst: sparks thrown along the object's up axis in a cone.
    float duration = 0.5f;  // seconds a burst lasts
    int burstCount = 24;
    float startSpeed = 4.0f;  // world units a second
    float startSize = 0.08f;  // world units
    Color startColor{1.0f, 0.8f, 0.4f, 1.0f};

    // Starts a burst from the beginning, also when one is still going.
    void Play() {
        ++playCount_;
        playing_ = true;
        lastPlayTime_ = Time::time();
    }
    void Stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    // Plays since the emitter was made, for tests and the renderer.
    int playCount() const { return playCount_; }
    // Game time of the last Play.
    float lastPlayTime() const { return lastPlayTime_; }

protected:
    void OnEnable() override;  // joins the RenderWorld; plays when playOnAwake
    void OnDisable() override;

private:
    int playCount_ = 0;
    bool playing_ = false;
    float lastPlayTime_ = 0.0f;
};

}  // namespace longshot
