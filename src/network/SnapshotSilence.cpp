/*
 * Arrivals only move a timestamp; the polled Check compares it with the present and reports each
 * crossing of the threshold once.
 */
#include "network/SnapshotSilence.h"

#include "platform/log/Log.h"

namespace longshot {

void SnapshotSilence::Start(double now) {
    lastHeard_ = now;
    told_ = false;
}

// Leaves told_ set, so the next Check can still report the return.
void SnapshotSilence::Heard(double now) {
    lastHeard_ = now;
}

std::optional<bool> SnapshotSilence::Check(double now) {
    const double silent = now - lastHeard_;
    // Heard at 10, this first holds at 15.
    if (!told_ && silent >= kNoticeAfterSeconds) {
        told_ = true;
        Debug::LogWarning("Battle: no snapshot from the game server for {:.0f} s; the connection "
                          "is shown as lost",
                          silent);
        return true;
    }
    if (told_ && silent < kNoticeAfterSeconds) {
        told_ = false;
        Debug::Log("Battle: snapshots from the game server again");
        return false;
    }
    return std::nullopt;
}

}  // namespace longshot
