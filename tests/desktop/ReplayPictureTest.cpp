// A battle played in the window (SDL's offscreen driver) against the in-process reference
// servers and recorded, then replayed in the window: the frame the replay draws where the first
// shot's cartridge is gone is the frame the live battle drew there, pixel for pixel.
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"
#include "platform/render/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>

namespace longshot::test {
namespace {

const char* const kWindowEnv =
    "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ";

std::filesystem::path OnlyRecording(const std::filesystem::path& dir) {
    std::filesystem::path found;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) found = entry.path();
    return found;
}

TEST(ReplayPictures, AReplayedFrameIsTheFrameDrawnLive) {
    TempDir dir;
    // Both scripts stop at the first frame the condition holds, so both shots are of one frame:
    // the replay's script only looks (its presses would join the recorded input).
    const std::string shown = "wait-until-text TextBulletNumber \"7/8\" ";
    std::ofstream(dir / "live.script")
        << "wait-until-active ButtonHideDailyReward 20\n"
           "click ButtonHideDailyReward\n"
           "click ButtonFight\n"
           "wait-until-active ModeSelect 5\n"
           "click ButtonCloseRange\n"
           "wait-until-scene Level_00 20\n"
           "wait-until-active ButtonHelpHide 10\n"
           "click ButtonHelpHide\n"
           "wait-until-active ButtonBinocularOff 10\n"
           "click ButtonBinocularOff\n"
           "wait-until-active ButtonFire 5\n"
           "drag-aim 60 -10 6\n"
           "click ButtonFire\n"
        << shown << "2\nscreenshot " << (dir / "live.png").string() << "\nwait 0.5\nquit\n";
    std::ofstream(dir / "replay.script")
        << shown << "30\nscreenshot " << (dir / "replay.png").string() << "\nquit\n";

    const ProgramResult live = RunProgram(
        std::string(kWindowEnv) + "'" + LONGSHOT_BINARY + "' --window on --data-dir '" +
        (dir / "data").string() + "' --local-address " + TestAddress("127.0.21.2") +
        " --local-battle-seconds 30 --battle-seed 56 --script '" + (dir / "live.script").string() +
        "'");
    ASSERT_EQ(live.status, 0) << live.output;
    const std::filesystem::path recording = OnlyRecording(dir / "data" / "recordings");
    ASSERT_FALSE(recording.empty()) << live.output;

    const ProgramResult replay = RunProgram(
        std::string(kWindowEnv) + "'" + LONGSHOT_BINARY + "' --window on --replay '" +
        recording.string() + "' --script '" + (dir / "replay.script").string() + "'");
    ASSERT_EQ(replay.status, 0) << replay.output;

    const auto liveShot = ReadPng(dir / "live.png");
    const auto replayShot = ReadPng(dir / "replay.png");
    ASSERT_TRUE(liveShot && replayShot);
    ASSERT_EQ(liveShot->width, replayShot->width);
    ASSERT_EQ(liveShot->height, replayShot->height);
    std::size_t differing = 0;
    for (std::size_t i = 0; i < liveShot->pixels.size(); ++i)
        differing += liveShot->pixels[i] != replayShot->pixels[i];
    EXPECT_EQ(differing, 0u) << "bytes of " << liveShot->pixels.size() << " differ; the two frames "
                             << "are in " << dir.path();
}

}  // namespace
}  // namespace longshot::test
