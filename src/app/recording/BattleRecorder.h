#pragma once
// Records every battle as it is played, from the frame the match found is taken to the frame the
// battle scene is left, into "recordings" in the data directory (Recording.h has the format).
// It listens at the seams where the battle meets the world: the network records the main thread
// takes (NetworkTap), the requests the client builds and the runs of its tick (Client), the
// touches and keys queued for each frame's input fold, and each frame's length. Everything runs
// on the main thread; the only cross-thread read is the tick's counter.
//
// It also picks each battle's seed: the run's battle-seed when one is set, else a fresh one per
// battle, put in BattleSettings before the battle scene is built, so it is known and recorded.
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "app/recording/Recording.h"
#include "app/recording/RecordingWriter.h"
#include "ClientLibrary/WAKERx.h"
#include "platform/engine/Engine.h"

namespace longshot::recording {

struct BattleRecorderOptions {
    std::filesystem::path dataDir;
    bool record = true;      // record-battles; off, only the seeds are picked
    int configuredSeed = 0;  // battle-seed; 0: a new seed each battle
};

class BattleRecorder {
public:
    BattleRecorder(Engine& engine, BattleRecorderOptions options);
    // A battle under way is closed as a whole recording (the player quit during it).
    ~BattleRecorder();
    BattleRecorder(const BattleRecorder&) = delete;
    BattleRecorder& operator=(const BattleRecorder&) = delete;

    bool recording() const { return writer_.open(); }
    // A button the automation presses now, at this frame's BeforeUpdate.
    void ScriptedPress(const GameObject& button);
    const std::filesystem::path& file() const { return writer_.path(); }

private:
    void Taken(const WakeFrameBuffer& frame);
    void Start(const WakeFrameBuffer& matchFound);
    void Stop();
    void Pushed(const TouchEvent& touch);
    void Pushed(Key key);
    void RequestBuilt(std::span<const std::uint8_t> request);
    // The frame that input queued now is folded in, relative to the match found's.
    RecordedFrame& InputFrame();
    void FrameEnd();
    void SceneUnload();

    Engine& engine_;
    BattleRecorderOptions options_;
    std::vector<Engine::HookId> hooks_;
    RecordingWriter writer_;
    std::int64_t startFrame_ = 0;   // the engine's frame count in the match found's frame
    std::int64_t foldedFrame_ = 0;  // the last frame whose input was folded
    std::int64_t writtenFrame_ = 0;  // the last frame written
    // The next frame to be written: the input for its fold, and its other items already
    // encoded as they came (no allocation a frame once the buffers have grown).
    RecordedFrame frame_;
    std::vector<std::uint8_t> items_;
    RecordedFrame next_;            // input queued for the fold of the frame after it
    std::uint32_t ticksSeen_ = 0;
    // The engine's clock after the last whole frame, for the header of a recording that starts.
    std::int64_t lastFrame_ = 0;
    double lastTime_ = 0;
    float lastSmoothDelta_ = 0;
};

}  // namespace longshot::recording
