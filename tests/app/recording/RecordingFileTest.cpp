// A recording's bytes: what is written reads back item for item; a file cut anywhere after its
// header replays its whole frames, one damaged anywhere is refused or read short, never past
// its end; the writer's buffer reaches the file once a second of frames, a full disk stops it
// with one warning, and only the most recent recordings are kept.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <limits>

#include "app/recording/Recording.h"
#include "app/recording/RecordingWriter.h"
#include "app/recording/RecordingsFolder.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"

namespace longshot::recording {
namespace {

using ::testing::HasSubstr;

Recording Sample() {
    Recording recording;
    RecordingHeader& header = recording.header;
    header.gameVersion = "1.2.3";
    header.seed = 56;
    header.gameType = 4;
    header.level = "Level_01";
    header.clockFrame = 812;
    header.clockTime = 13.5;
    header.clockSmoothDelta = 0.0166f;
    header.screenWidth = 1280;
    header.screenHeight = 720;
    header.matchFound = {9, 40, 0, 0, 0, 1, 127, 0, 0, 1};
    for (int f = 0; f < 3; ++f) {
        RecordedFrame frame;
        frame.delta = 0.016f + 0.001f * static_cast<float>(f);
        frame.ticks = static_cast<std::uint8_t>(f % 2);
        if (f == 1) {
            frame.touches.push_back({3, TouchPhase::Began, {200.5f, 300}});
            frame.touches.push_back({3, TouchPhase::Moved, {210, 301.25f}});
            frame.keys.push_back(Key::Space);
            frame.presses.push_back("Canvas/ButtonFire");
            frame.records.push_back({{3, 20, 0, 7, 0, 0, 9}, 0});
            frame.requests.push_back({{0, 16, 19, 0, 0, 0, 2, 1, 2}, 0});
        }
        recording.frames.push_back(frame);
    }
    return recording;
}

std::vector<std::uint8_t> Bytes(const Recording& recording, bool end = true) {
    std::vector<std::uint8_t> bytes;
    ByteWriter out(bytes);
    WriteHeader(recording.header, out);
    for (const RecordedFrame& frame : recording.frames) WriteFrame(frame, out);
    if (end) WriteEnd(out);
    return bytes;
}

TEST(RecordingFile, ReadsBackWhatWasWritten) {
    const Recording written = Sample();
    const std::vector<std::uint8_t> bytes = Bytes(written);
    Recording read;
    std::string error;
    ASSERT_EQ(ReadRecording(bytes, read, error), ReadOutcome::Whole) << error;
    EXPECT_EQ(read.header.gameVersion, "1.2.3");
    EXPECT_EQ(read.header.seed, 56u);
    EXPECT_EQ(read.header.gameType, 4);
    EXPECT_EQ(read.header.level, "Level_01");
    EXPECT_EQ(read.header.clockFrame, 812);
    EXPECT_EQ(read.header.clockTime, 13.5);
    EXPECT_EQ(read.header.clockSmoothDelta, 0.0166f);
    EXPECT_EQ(read.header.screenWidth, 1280);
    EXPECT_EQ(read.header.matchFound, written.header.matchFound);
    ASSERT_EQ(read.frames.size(), 3u);
    const RecordedFrame& frame = read.frames[1];
    EXPECT_EQ(frame.delta, written.frames[1].delta);
    EXPECT_EQ(frame.ticks, 1);
    ASSERT_EQ(frame.touches.size(), 2u);
    EXPECT_EQ(frame.touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(frame.touches[1].position.y, 301.25f);
    EXPECT_EQ(frame.keys, std::vector<Key>{Key::Space});
    EXPECT_EQ(frame.presses, std::vector<std::string>{"Canvas/ButtonFire"});
    // Trailing zeros are left out of a record; the replay pads it back to a frame buffer.
    ASSERT_EQ(frame.records.size(), 1u);
    EXPECT_EQ(frame.records[0].bytes, (std::vector<std::uint8_t>{3, 20, 0, 7, 0, 0, 9}));
    EXPECT_EQ(bytes[frame.records[0].fileOffset + 3], 7);
    ASSERT_EQ(frame.requests.size(), 1u);
    EXPECT_EQ(frame.requests[0].bytes, written.frames[1].requests[0].bytes);
}

// The trim walks whole words and runs of them before single bytes: every length of buffer
// around those widths, with its last non-zero byte at every place (and zeros before it), keeps
// exactly the bytes up to that one.
TEST(RecordingFile, ARecordKeepsEverythingUpToItsLastNonZeroByte) {
    for (std::size_t size : {0, 1, 7, 8, 9, 31, 32, 33, 40, 63, 64, 65, 256}) {
        std::vector<std::uint8_t> bytes(size, 0);
        EXPECT_TRUE(WithoutTrailingZeros(bytes).empty()) << size;
        for (std::size_t last = 0; last < size; ++last) {
            std::fill(bytes.begin(), bytes.end(), 0);
            bytes[last] = 0x80;
            if (last > 3) bytes[last - 3] = 1;
            const auto kept = WithoutTrailingZeros(bytes);
            EXPECT_EQ(kept.data(), bytes.data());
            EXPECT_EQ(kept.size(), last + 1) << "of " << size;
        }
    }
}

// Every length a kill can leave: inside the header refused, after it a cut recording holding
// only frames that were followed by the next one.
TEST(RecordingFile, ACutAnywhereIsReadShortNeverPastItsEnd) {
    const std::vector<std::uint8_t> whole = Bytes(Sample());
    std::vector<std::uint8_t> headerOnly;
    ByteWriter out(headerOnly);
    WriteHeader(Sample().header, out);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        // A copy of its own, so a read past the cut is a read past the buffer (ASan).
        const std::vector<std::uint8_t> cut(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(length));
        Recording read;
        std::string error;
        const ReadOutcome outcome = ReadRecording(cut, read, error);
        if (length < headerOnly.size()) {
            EXPECT_EQ(outcome, ReadOutcome::Refused) << length;
        } else {
            EXPECT_EQ(outcome, ReadOutcome::Cut) << length << ": " << error;
            EXPECT_LE(read.frames.size(), 2u) << length;
        }
    }
}

TEST(RecordingFile, DamageIsRefusedSayingWhere) {
    const std::vector<std::uint8_t> whole = Bytes(Sample());
    std::vector<std::uint8_t> headerOnly;
    ByteWriter out(headerOnly);
    WriteHeader(Sample().header, out);
    const std::size_t firstItem = headerOnly.size();
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
        const char* message;
    };
    const Case cases[] = {
        {"an unknown item", firstItem, 99, "an item of unknown kind 99"},
        // The first frame's kind made a key's: its length's first byte is no key.
        {"a key out of range", firstItem, static_cast<std::uint8_t>(ItemKind::Key),
         "a key that cannot be"},
        {"a frame of negative length", firstItem + 4, 0xbf, "a frame's length is not a time"},
        {"not a recording", 0, 'X', "not a battle recording"},
        {"another version", 8, 7, "recording format version 7; this build reads version 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::uint8_t> damaged = whole;
        damaged[c.at] = c.value;
        Recording read;
        std::string error;
        EXPECT_EQ(ReadRecording(damaged, read, error), ReadOutcome::Refused) << c.what;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.what;
    }
}

// Values read whole that no running game can have written: refused before a replay steps an
// engine from them, sizes a window by them or hands them to the input fold.
TEST(RecordingFile, ValuesNoGameWritesAreRefused) {
    struct Case {
        const char* what;
        void (*damage)(Recording&);
        const char* message;
    };
    const Case cases[] = {
        {"a frame count at its end",
         [](Recording& r) { r.header.clockFrame = std::numeric_limits<std::int64_t>::max(); },
         "its clock's frame count cannot be"},
        {"a negative frame count", [](Recording& r) { r.header.clockFrame = -1; },
         "its clock's frame count cannot be"},
        {"a time that is no number",
         [](Recording& r) { r.header.clockTime = std::numeric_limits<double>::quiet_NaN(); },
         "its clock's time cannot be"},
        {"a screen wider than any", [](Recording& r) { r.header.screenWidth = 1 << 30; },
         "its screen's size cannot be"},
        {"a negative display", [](Recording& r) { r.header.displayHeight = -5; },
         "its screen's size cannot be"},
        {"a finger below the right button",
         [](Recording& r) { r.frames[1].touches[0].fingerId = -7; }, "a touch that cannot be"},
        {"a record longer than a frame buffer",
         [](Recording& r) {
             r.frames[1].records[0].bytes.assign(kFrameBufferSize + 1, 0x5a);
         },
         "a record longer than a frame buffer"},
    };
    for (const Case& c : cases) {
        Recording damaged = Sample();
        c.damage(damaged);
        Recording read;
        std::string error;
        EXPECT_EQ(ReadRecording(Bytes(damaged), read, error), ReadOutcome::Refused) << c.what;
        EXPECT_THAT(error, HasSubstr(c.message)) << c.what;
    }
}

std::uintmax_t FileSize(const std::filesystem::path& file) {
    std::error_code ec;
    return std::filesystem::file_size(file, ec);
}

TEST(RecordingWriter, WritesOnceASecondOfFramesHasGathered) {
    test::TempDir dir;
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open(dir / "a.lsrec", error)) << error;
    writer.buffer().assign(100, 7);
    writer.FrameEnd(0.6);
    EXPECT_EQ(FileSize(dir / "a.lsrec"), 0u);  // still buffered: a kill now loses 0.6 s
    writer.FrameEnd(0.4);
    EXPECT_EQ(FileSize(dir / "a.lsrec"), 100u);
    EXPECT_TRUE(writer.buffer().empty());
    writer.buffer().assign(5, 1);
    writer.Close();
    EXPECT_EQ(FileSize(dir / "a.lsrec"), 105u);
    EXPECT_FALSE(writer.failed());
}

// /dev/full: every write fails with "No space left on device", as on a full disk.
TEST(RecordingWriter, AFullDiskStopsItWithOneWarning) {
    Logging::Memory().Clear();
    RecordingWriter writer;
    std::string error;
    ASSERT_TRUE(writer.Open("/dev/full", error)) << error;
    for (int frame = 0; frame < 200; ++frame) {
        writer.buffer().assign(64, 1);
        writer.FrameEnd(1.0 / 60);
    }
    writer.Close();
    EXPECT_TRUE(writer.failed());
    EXPECT_FALSE(writer.open());
    int warnings = 0;
    for (const Logging::LogLine& line : Logging::Memory().Lines())
        warnings += line.text.find("this battle is not recorded further") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, "No space left on device"));
}

TEST(RecordingsFolder, KeepsTheMostRecentTwenty) {
    test::TempDir dir;
    for (int n = 1; n <= 23; ++n)
        std::ofstream(dir / ("battle-20270101-0000" + std::to_string(10 + n) + "-01.lsrec")) << n;
    std::ofstream(dir / "notes.txt") << "not a recording";
    // Two battles in one second still sort in the order they began.
    const std::filesystem::path newest = NewRecordingPath(dir.path());
    std::ofstream(newest) << "new";
    const std::filesystem::path newer = NewRecordingPath(dir.path());
    EXPECT_NE(newest, newer);
    std::ofstream(newer) << "newer";

    KeepMostRecent(dir.path(), kRecordingsKept);
    const auto kept = ListRecordings(dir.path());
    ASSERT_EQ(kept.size(), 20u);
    EXPECT_EQ(kept.front().filename(), "battle-20270101-000016-01.lsrec");  // 1..5 removed
    EXPECT_EQ(kept[kept.size() - 2], newest);
    EXPECT_EQ(kept.back(), newer);
    EXPECT_TRUE(std::filesystem::exists(dir / "notes.txt"));
}

}  // namespace
}  // namespace longshot::recording
