// The recorder on a real engine: each battle's seed, no file when recording is off, and every
// input event written into the frame whose fold takes it, whichever hook queued it.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "ClientLibrary/CommandCodes.h"
#include "app/recording/BattleRecorder.h"
#include "app/recording/RecordingsFolder.h"
#include "battle/BattleSettings.h"
#include "network/NetworkTap.h"
#include "platform/engine/Engine.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"

namespace longshot::recording {
namespace {

constexpr float kFrame = 1.0f / 60;

// Hands the tap a zeroed frame with just its command byte set, so a battle begins for the recorder
// with no server or connection behind it.
void MatchFound(Engine& engine) {
    WakeFrameBuffer frame{};
    frame[0] = wake_code::kMatchFound;
    engine.Service<NetworkTap>().taken(frame);
}

TEST(BattleRecorder, EachBattleHasASeedOfItsOwnUnlessTheRunNamesOne) {
    Logging::SetConsole(false);
    test::TempDir dir;
    Engine engine;
    {
        // The second value turns recording off and the third names the seed. With 0 there, each
        // match found must draw a positive seed of its own, even though nothing is written.
        BattleRecorder recorder(engine, {dir.path(), false, 0});
        MatchFound(engine);
        const int first = engine.Service<BattleSettings>().seed;
        MatchFound(engine);
        const int second = engine.Service<BattleSettings>().seed;
        EXPECT_GT(first, 0);
        EXPECT_GT(second, 0);
        EXPECT_NE(first, second);
        EXPECT_FALSE(recorder.recording());
    }
    {
        // The first recorder went with its block, so this one alone answers on the shared engine,
        // and its named seed 56 replaces the drawn ones.
        BattleRecorder recorder(engine, {dir.path(), false, 56});
        MatchFound(engine);
        EXPECT_EQ(engine.Service<BattleSettings>().seed, 56);
    }
    EXPECT_FALSE(std::filesystem::exists(RecordingsDir(dir.path())));  // record-battles 0
}

TEST(BattleRecorder, InputIsWrittenIntoTheFrameThatFoldsIt) {
    Logging::SetConsole(false);
    test::TempDir dir;
    {
        // The recorder must be destroyed before the file is read. The seven frames add up to about
        // 0.14 s, less than the second of frames the writer gathers before writing, and the file
        // reads as Whole only with its end mark.
        Engine engine;
        BattleRecorder recorder(engine, {dir.path(), true, 56});
        TouchInput& touches = TouchInput::Of(engine);
        // Runs before any match is found, so this frame must stay out of the recording: seven are
        // expected, not eight.
        engine.Step(kFrame);
        // Declared outside the loop because the hooks capture it by reference and act on its
        // current value.
        int step = 0;
        // A window pumps before the fold: its frame. A script pushes at the frame's end, after
        // the recorder wrote that frame: the next one.
        engine.AddHook(FramePoint::InputPump, [&] {
            if (step == 2) touches.Push({1, TouchPhase::Began, {10, 20}});
        });
        engine.AddHook(FramePoint::BeforeUpdate, [&] {
            if (step == 0) MatchFound(engine);  // frame 0 of the recording
        });
        // The touch pushed at the end of step 3 belongs to frame 4, and the key pushed at the end
        // of step 4 to frame 5.
        engine.AddHook(FramePoint::FrameEnd, [&] {
            if (step == 3) touches.Push({1, TouchPhase::Ended, {10, 20}});
            if (step == 4) KeyInput::Of(engine).Push(Key::Space);
        });
        // Each step is 1 ms longer than the one before, so a lost or shifted frame shows in the
        // deltas: the last is 1/60 + 0.006 s.
        for (step = 0; step < 7; ++step) engine.Step(kFrame + 0.001f * static_cast<float>(step));
        ASSERT_TRUE(recorder.recording());
    }
    const auto found = ListRecordings(RecordingsDir(dir.path()));
    ASSERT_EQ(found.size(), 1u);
    std::ifstream in(found.front(), std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    Recording recording;
    std::string error;
    ASSERT_EQ(ReadRecording(bytes, recording, error), ReadOutcome::Whole) << error;
    EXPECT_EQ(recording.header.seed, 56u);
    ASSERT_EQ(recording.frames.size(), 7u);
    EXPECT_FLOAT_EQ(recording.frames[0].delta, kFrame);
    EXPECT_FLOAT_EQ(recording.frames[6].delta, kFrame + 0.006f);
    for (std::size_t f = 0; f < recording.frames.size(); ++f) {
        const RecordedFrame& frame = recording.frames[f];
        SCOPED_TRACE(f);
        // Checks the empty frames too, so an event written twice or a frame early or late fails
        // here.
        EXPECT_EQ(frame.touches.size(), f == 2 || f == 4 ? 1u : 0u);
        EXPECT_EQ(frame.keys.size(), f == 5 ? 1u : 0u);
    }
    EXPECT_EQ(recording.frames[2].touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(recording.frames[4].touches[0].phase, TouchPhase::Ended);
}

}  // namespace
}  // namespace longshot::recording
