#pragma once
// Plays a recording back in an engine of its own, without any server. The network is an offline
// client (NetworkTap::offline): the match found goes through the client's parser before the first
// frame, as if it had just arrived, and each later record goes in through the client's game-data
// event in the frame and at the point the battle took it live (NetworkTap::feed). Each frame gets
// its recorded length, the touches and keys recorded for its input fold, and after it the runs of
// the client's tick that ended in it live. The generators start from the recorded seed.
//
// What the battle reads of the clocks, and how a replay gives it the same:
// - frame lengths (deltaTime, and the sums and smoothing made of them): each frame is stepped with
//   its recorded length, from the engine's clock as it stood before the match found's frame;
// - the send tick's runs on its timer (the reliable requests' repeats): recorded as the runs that
//   ended in each frame and run after that frame;
// - realtimeSinceStartup: read by the menu and the automation's timeouts, never by the battle;
// - the monotonic clock of the ping: the battle's client runs no ping, and an answer only feeds
//   the diagnostic figures;
// - the settings file's time stamps: written by a save, read by nobody; a replay's go to its
//   scratch directory.
//
// With `check`, each reliable request the replay builds is compared with the one recorded in
// the same frame; the first difference ends the replay and is named (frame and message).
//
// Main thread only. The caller steps the engine: while (!done()) engine.Step(NextDelta()).
#include <cstdint>
#include <span>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/recording/Recording.h"
#include "platform/engine/Engine.h"

namespace longshot::recording {

class ReplayPlayer {
public:
    ReplayPlayer(Engine& engine, Recording recording, bool check);
    ~ReplayPlayer();
    ReplayPlayer(const ReplayPlayer&) = delete;
    ReplayPlayer& operator=(const ReplayPlayer&) = delete;

    // Puts the battle's start into the engine (whose data directory is a scratch one): the
    // context, the "Network" object with its offline client, the match found, the clock. False
    // with `error` when the recording's context cannot be installed.
    bool Prepare(std::string& error);

    bool done() const { return next_ >= recording_.frames.size() || difference_.has_value(); }
    // The length of the frame to step next.
    float NextDelta() const;
    // The recording's number of the frame stepped last (0: the match found's); -1 before any.
    std::int64_t frame() const { return static_cast<std::int64_t>(next_) - 1; }
    std::size_t frameTotal() const { return recording_.frames.size(); }
    // The first difference --check found: "frame 312: ...".
    const std::optional<std::string>& difference() const { return difference_; }

    // The final table of the last snapshot and the shots (hits with their damage, misses).
    void PrintSummary(std::ostream& out) const;

private:
    struct Shot {
        std::int64_t frame;
        std::vector<std::uint8_t> request;
    };

    std::int64_t RunningFrame() const;
    void PushInput();
    void Press();
    void Feed();
    void RequestBuilt(std::span<const std::uint8_t> request);
    void FrameEnd();
    void Differ(std::int64_t frame, std::string what);

    Engine& engine_;
    Recording recording_;
    bool check_;
    std::vector<Engine::HookId> hooks_;
    std::size_t next_ = 0;          // the next frame to run
    std::int64_t startFrame_ = 0;   // the engine's frame count of recording frame 0
    std::size_t requestsMatched_ = 0;  // of the running frame's recorded requests
    std::optional<std::string> difference_;
    std::map<int, std::string> names_;  // the room's, from the match found
    std::vector<std::uint8_t> lastSnapshot_;
    std::vector<Shot> shots_;
};

// Debugging text of a request: its message's name and its bytes in hex.
std::string DescribeRequest(std::span<const std::uint8_t> request);

}  // namespace longshot::recording
