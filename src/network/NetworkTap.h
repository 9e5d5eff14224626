#pragma once
// The one seam between the network and a battle recording (an engine service of the game's
// engine). A recording sees what the network thread handed the main thread at the point the main
// thread takes it, in the frame it takes it: two snapshots that arrive between two polls overwrite
// each other, and only the one taken is what the battle saw. A replay stands in for the network
// at the same point: its client has no socket, and the recorded records go in through the
// client's game-data event where the battle takes its records, so everything above the client
// runs as it did. Main thread only; both functions empty when nobody records or replays.
#include <functional>

#include "ClientLibrary/WAKERx.h"

namespace longshot {

struct NetworkTap {
    // A replay: the client is made offline (nothing is sent anywhere, nothing received).
    bool offline = false;
    // Each record the main thread takes: the match found, each snapshot, fire relay and bot shot,
    // as a frame buffer holding the bytes the game kept of it (the rest zero).
    std::function<void(const WakeFrameBuffer&)> taken;
    // A replay's hand-over of this frame's records, called where the battle takes its records
    // once its scene has started.
    std::function<void()> feed;
};

}  // namespace longshot
