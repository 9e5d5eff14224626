#pragma once
// What the game server has done so far, for the log, tests and the load run.
#include <cstdint>

namespace longshot::server {

struct GameCounters {
    std::uint64_t datagramsIn = 0;
    std::uint64_t datagramsDropped = 0;  // too short, unknown prefix, or from the wrong endpoint
    std::uint64_t framesIn = 0;          // good frames of accepted datagrams
    std::uint64_t snapshotsSent = 0;
    std::uint64_t relaysSent = 0;      // fire relay frames (code 17), first sends only
    std::uint64_t botShotsSent = 0;    // bot-shot frames (code 23), first sends only
    std::uint64_t repeatsIgnored = 0;  // reliable frames acknowledged again but not applied
    std::uint64_t hitsSettled = 0;     // players' shots that struck a soldier in play
    std::uint64_t missesSettled = 0;   // players' shots that struck nobody
    std::uint64_t roomsFormed = 0;
    std::uint64_t battlesEnded = 0;
    std::uint64_t slotsReleased = 0;  // players who left a battle for another or for the menu
    int activeBattles = 0;
    int playersInBattle = 0;  // humans in a running battle who have not left it
};

}  // namespace longshot::server
