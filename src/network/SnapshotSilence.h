#pragma once
// The watch on a game server that goes silent in a battle. The game has no time-out for it (the
// battle goes on when the server does): after kNoticeAfterSeconds without a snapshot the player
// is only told, and told again when snapshots come back. Game time, as the frames step it.
#include <optional>

namespace longshot {

class SnapshotSilence {
public:
    static constexpr double kNoticeAfterSeconds = 5.0;

    void Start(double now);  // the battle scene's first frame counts as heard
    void Heard(double now);  // a snapshot arrived
    // True when the silence has just grown long enough to tell, false when a snapshot has just
    // ended one that was told, nothing otherwise. Each change is logged once.
    std::optional<bool> Check(double now);

private:
    double lastHeard_ = 0.0;
    bool told_ = false;
};

}  // namespace longshot
