// The real client records a real battle against the reference servers it starts in-process (a
// fixed seed, a short battle, a script that aims, fires and relocates), and the recording is
// played back by `longshot --replay`: exact under --check, and a copy with one received byte
// changed, another format version or damage is told apart by what --check and the reader say.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <vector>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WireCatalogue.h"
#include "app/recording/Recording.h"
#include "app/recording/RecordingsFolder.h"
#include "support/RunProgram.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

namespace longshot::recording {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

std::vector<std::uint8_t> ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

Recording Read(const std::vector<std::uint8_t>& bytes) {
    Recording recording;
    std::string error;
    EXPECT_EQ(ReadRecording(bytes, recording, error), ReadOutcome::Whole) << error;
    return recording;
}

test::ProgramResult Replay(const std::filesystem::path& file, const std::string& more = "") {
    return test::RunProgram(std::string("'") + LONGSHOT_BINARY + "' --replay '" + file.string() +
                            "' " + more);
}

const char* const kBattleScript = R"(wait-until-active InfoButton 20
wait-until-active ButtonHideDailyReward 10
click ButtonHideDailyReward
click ButtonFight
wait-until-active ModeSelect 5
click ButtonCloseRange
wait-until-scene Level_00 20
wait-until-active ButtonHelpHide 10
click ButtonHelpHide
wait-until-active ButtonBinocularOff 10
click ButtonBinocularOff
wait-until-active ButtonFire 5
drag-aim 40 -20 4
click ButtonFire
wait 0.6
click ButtonFire
wait 0.6
click ButtonDislocation
wait 1.5
drag-aim 30 10 6
click ButtonFire
wait-until-active ZeroTime 40
click GoToMenu
wait-until-scene Menu 10
quit
)";

void ReplaysExactlyAndPrintsTheTableAndTheShots(const std::filesystem::path& file) {
    const Recording recording = Read(ReadBytes(file));
    EXPECT_EQ(recording.header.seed, 56u);
    EXPECT_EQ(recording.header.level, "Level_00");
    std::vector<std::size_t> shotFrames;
    for (std::size_t f = 0; f < recording.frames.size(); ++f)
        for (const RecordedBytes& request : recording.frames[f].requests)
            if (request.bytes[1] == wake_code::kFire || request.bytes[1] == wake_code::kFireMiss)
                shotFrames.push_back(f);
    EXPECT_EQ(shotFrames.size(), 3u);

    const test::ProgramResult checked = Replay(file, "--check");
    EXPECT_EQ(checked.status, 0) << checked.output;
    EXPECT_THAT(checked.output, Not(HasSubstr("differs")));
    EXPECT_THAT(checked.output, HasSubstr("Final table:"));
    EXPECT_THAT(checked.output, HasSubstr("Shots: "));
    EXPECT_THAT(checked.output, HasSubstr("slot 0 "));
    for (std::size_t f : shotFrames) EXPECT_THAT(checked.output, HasSubstr("  frame " + std::to_string(f) + ": "));

    // Without --check, headless: the same battle, the same end.
    const test::ProgramResult played = Replay(file, "--headless");
    EXPECT_EQ(played.status, 0) << played.output;
    const auto table = [](const std::string& out) {
        const std::size_t at = out.find("Final table:");
        return at == std::string::npos ? std::string() : out.substr(at);
    };
    EXPECT_EQ(table(played.output), table(checked.output));
}

// The battle ends early in the copy: a snapshot before the first shot says it is over, so the
// fire button is gone when the recorded touch comes and the shot is never built.
void OneReceivedByteChangedFailsTheCheckNamingTheFrame(const std::filesystem::path& file, const test::TempDir& dir) {
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    const Recording recording = Read(bytes);
    std::optional<std::size_t> shotFrame;
    for (std::size_t f = 0; f < recording.frames.size() && !shotFrame; ++f)
        for (const RecordedBytes& request : recording.frames[f].requests)
            if (request.bytes[1] == wake_code::kFire || request.bytes[1] == wake_code::kFireMiss)
                shotFrame = f;
    ASSERT_TRUE(shotFrame);
    std::optional<std::size_t> snapshotAt;
    for (std::size_t f = 0; f < *shotFrame; ++f)
        for (const RecordedBytes& record : recording.frames[f].records)
            if (record.bytes[0] == wake_code::kSnapshot &&
                record.bytes.size() > wire::snapshot::statusGameServer.at)
                snapshotAt = record.fileOffset;
    ASSERT_TRUE(snapshotAt);
    bytes[*snapshotAt + wire::snapshot::statusGameServer.at] = 1;
    const std::filesystem::path changed = dir / "changed.lsrec";
    WriteBytes(changed, bytes);

    const test::ProgramResult checked = Replay(changed, "--check");
    EXPECT_EQ(checked.status, 1) << checked.output;
    EXPECT_THAT(checked.output,
                HasSubstr("differs from the recording at frame " + std::to_string(*shotFrame) +
                          ": the recording sent Fire"))
        << checked.output;
}

void AnotherFormatVersionIsRefusedNamingBoth(const std::filesystem::path& file, const test::TempDir& dir) {
    std::vector<std::uint8_t> bytes = ReadBytes(file);
    bytes[sizeof kMagic] = static_cast<std::uint8_t>(kFormatVersion + 1);  // little-endian u32
    const std::filesystem::path other = dir / "other-version.lsrec";
    WriteBytes(other, bytes);
    const test::ProgramResult run = Replay(other, "--check");
    EXPECT_EQ(run.status, 2);
    EXPECT_THAT(run.output, HasSubstr("recording format version " + std::to_string(kFormatVersion + 1) +
                                      "; this build reads version " + std::to_string(kFormatVersion)));
}

void ACutRecordingReplaysItsWholeFramesAndDamageIsRefused(const std::filesystem::path& file, const test::TempDir& dir) {
    const std::vector<std::uint8_t> bytes = ReadBytes(file);
    const Recording recording = Read(bytes);
    // Cut in the middle of a request, as a kill in the middle of a write would.
    const RecordedBytes* request = nullptr;
    for (const RecordedFrame& frame : recording.frames)
        if (!frame.requests.empty()) request = &frame.requests.back();
    ASSERT_TRUE(request);
    const std::filesystem::path cut = dir / "cut.lsrec";
    WriteBytes(cut, {bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(request->fileOffset + 2)});
    const test::ProgramResult cutRun = Replay(cut, "--check");
    EXPECT_EQ(cutRun.status, 0) << cutRun.output;
    EXPECT_THAT(cutRun.output, HasSubstr("the recording was cut; replaying its"));

    // A request's length byte made huge: no read past the end, a refusal that says where.
    std::vector<std::uint8_t> damagedBytes = bytes;
    damagedBytes[request->fileOffset - 1] = 0x7f;
    const std::filesystem::path damaged = dir / "damaged.lsrec";
    WriteBytes(damaged, damagedBytes);
    const test::ProgramResult damagedRun = Replay(damaged, "--check");
    EXPECT_EQ(damagedRun.status, 2);
    EXPECT_THAT(damagedRun.output, HasSubstr("damaged at byte"));
    EXPECT_THAT(damagedRun.output, HasSubstr("a request longer than a frame"));
}

// One battle for all the checks, in one test: parallel test processes would each play one on
// the same address. The menu, the close range, the help closed, a drag, two shots, a relocation,
// a third shot, the end of the battle and back to the menu.
TEST(RecordedBattle, ReplaysExactlyOrSaysWhereNot) {
    test::TempDir dir;
    std::ofstream(dir / "battle.script") << kBattleScript;
    const test::ProgramResult live = test::RunProgram(
        std::string("'") + LONGSHOT_BINARY + "' --headless --data-dir '" + (dir / "data").string() +
        "' --local-address " + test::TestAddress("127.0.21.1") +
        " --local-battle-seconds 10 --battle-seed 56 --script '" + (dir / "battle.script").string() +
        "'");
    ASSERT_EQ(live.status, 0) << live.output;
    const auto found = ListRecordings(RecordingsDir(dir / "data"));
    ASSERT_EQ(found.size(), 1u) << live.output;
    const std::filesystem::path& file = found.front();
    {
        SCOPED_TRACE("the recording as made");
        ReplaysExactlyAndPrintsTheTableAndTheShots(file);
    }
    {
        SCOPED_TRACE("one received byte changed");
        OneReceivedByteChangedFailsTheCheckNamingTheFrame(file, dir);
    }
    {
        SCOPED_TRACE("another format version");
        AnotherFormatVersionIsRefusedNamingBoth(file, dir);
    }
    {
        SCOPED_TRACE("cut and damaged");
        ACutRecordingReplaysItsWholeFramesAndDamageIsRefused(file, dir);
    }
}

}  // namespace
}  // namespace longshot::recording
