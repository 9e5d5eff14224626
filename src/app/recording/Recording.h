#pragma once
// A battle recording: everything a battle took from outside the game code, frame by frame, from
// the match found on, so that a replay can give the same code the same inputs and get the same
// battle. The file (".lsrec") is little-endian throughout (RecordBytes.h):
//
//   header
//     8 bytes   "LSRECORD"
//     u32       format version (kFormatVersion); another version is refused, naming both
//     text      the game's version
//     u32       the battle's seed: GUIControl's and TouchControl's generators start from it
//     i32       the game type searched for (range + 3 x league)
//     text      the battle scene ("Level_00" ...)
//     i64, f64, f32   the engine's clock after the frame before the match found: frame count,
//               game time, smoothed frame time (the battle compares times and smooths its aim)
//     4 x i32   the engine's resolution and the display's size: touches are in its pixels
//     bytes     the match-found frame as the client took it (slot, names, camouflages, guns,
//               respawn time, wind), trailing zeros left out
//     the battle context (BattleContext.h): balances, settings the battle reads, content
//   then items to the end of the file, each a kind byte and its fields:
//     Frame     f32 the frame's length in seconds, u8 runs of the client's send tick that ended
//               in it. Starts a frame: the first is frame 0, the one the match found was taken in;
//               every item after it belongs to it until the next Frame
//     Touch     i32 finger, u8 phase, f32 x, f32 y: an event queued for this frame's input fold
//     Key       u8 key: likewise, a key press
//     Press     text: the path of a button the automation pressed before this frame's Update
//               (a scripted click presses the button itself, not through the touches)
//     Record    bytes: a frame buffer the main thread took from the network in this frame (a
//               snapshot, fire relay or bot shot), trailing zeros left out
//     Request   bytes: a reliable request built in this frame (address 0, code, N, fields)
//     End       the battle was left: the recording is whole
// A file that ends inside an item, or before End, was cut (a kill, a full disk): it replays up to
// its last whole frame. Any value that cannot be right makes it damaged, and it is refused.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "app/recording/BattleContext.h"
#include "app/recording/RecordBytes.h"
#include "platform/input/KeyInput.h"
#include "platform/input/Touch.h"

namespace longshot::recording {

inline constexpr std::uint32_t kFormatVersion = 1;
inline constexpr char kMagic[8] = {'L', 'S', 'R', 'E', 'C', 'O', 'R', 'D'};
inline constexpr const char* kFileExtension = ".lsrec";
inline constexpr std::size_t kFrameBufferSize = 256;  // the client's frame buffer

enum class ItemKind : std::uint8_t { Frame = 1, Touch, Key, Record, Request, End, Press };

struct RecordingHeader {
    std::uint32_t formatVersion = kFormatVersion;
    std::string gameVersion;
    std::uint32_t seed = 0;
    std::int32_t gameType = 0;
    std::string level;
    std::int64_t clockFrame = 0;
    double clockTime = 0;
    float clockSmoothDelta = 0;
    std::int32_t screenWidth = 0, screenHeight = 0, displayWidth = 0, displayHeight = 0;
    std::vector<std::uint8_t> matchFound;
    BattleContext context;
};

// Bytes of a record or request, and where they stand in the file (for tools that point at one).
struct RecordedBytes {
    std::vector<std::uint8_t> bytes;
    std::size_t fileOffset = 0;
};

struct RecordedFrame {
    float delta = 0;
    std::uint8_t ticks = 0;
    std::vector<TouchEvent> touches;
    std::vector<Key> keys;
    std::vector<std::string> presses;  // paths of the objects ("Canvas/Hud/ButtonFire")
    std::vector<RecordedBytes> records;
    std::vector<RecordedBytes> requests;

    void Clear();
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;
    bool whole = false;  // ends with End
};

void WriteHeader(const RecordingHeader& header, ByteWriter& out);
// A Frame item and every item of `frame` after it.
void WriteFrame(const RecordedFrame& frame, ByteWriter& out);
// The items of a frame one by one, for a writer that encodes them as they happen.
void WriteRecord(std::span<const std::uint8_t> frameBuffer, ByteWriter& out);
void WriteRequest(std::span<const std::uint8_t> request, ByteWriter& out);
void WritePress(std::string_view path, ByteWriter& out);
void WriteEnd(ByteWriter& out);
// Bytes without their trailing zeros: what a record or the match found is kept as.
std::span<const std::uint8_t> WithoutTrailingZeros(std::span<const std::uint8_t> bytes);

enum class ReadOutcome {
    Whole,    // ends with End
    Cut,      // ends inside an item or without End; `recording` holds the whole frames before
    Refused,  // another version, or damaged: `error` says which and where
};
ReadOutcome ReadRecording(std::span<const std::uint8_t> file, Recording& recording,
                          std::string& error);

}  // namespace longshot::recording
