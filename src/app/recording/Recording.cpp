/*
 * Turns a battle's header and frames into bytes and back. The write functions append to a
 * ByteWriter, field by field, in the order ReadRecording expects, so the two sides must change
 * together. Reading checks the magic, the version and the header, then runs a loop over tagged
 * items that gathers them into one pending frame. The loop tells a file that merely stops early,
 * whose finished frames are kept, from one holding an impossible value, which is refused.
 */
#include "app/recording/Recording.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <fmt/format.h>
#include <limits>

#include "platform/config/Config.h"

namespace longshot::recording {

namespace {

constexpr std::size_t kMaxText = 4096;
constexpr std::size_t kMaxRequest = 258;  // address 0, code, N and up to 255 bytes of data
// File bytes above these are refused before they are cast to the enums. An enumerator added after
// either one would be refused too until the constant is moved.
constexpr std::uint8_t kLastKey = static_cast<std::uint8_t>(Key::Tab);
constexpr std::uint8_t kLastPhase = static_cast<std::uint8_t>(TouchPhase::Canceled);

void WriteTrimmed(ByteWriter& out, std::span<const std::uint8_t> bytes) {
    out.Bytes(WithoutTrailingZeros(bytes));
}

// How an item's read went: a file that stops short was cut; a value that cannot be right is
// damage.
enum class Step { Ok, Short, Damaged };

// A length-prefixed string of at most `limit` bytes, telling a short file from a bad length.
Step ReadBounded(ByteReader& in, std::size_t limit, std::vector<std::uint8_t>& bytes) {
    // Sizes are tested before reading, so the reader itself does not fail here and the two causes
    // stay apart. The limit goes first: with a limit of 258 and 10 bytes left, a length of 300 is
    // Damaged, while 200 is Short.
    if (in.remaining() < 4) return Step::Short;
    const std::uint32_t length = in.U32();
    if (length > limit) return Step::Damaged;
    if (in.remaining() < length) return Step::Short;
    // Allocated only after both checks, so a bad length costs no memory; `bytes` is assigned only
    // on success.
    std::vector<std::uint8_t> out(length);
    for (auto& byte : out) byte = in.U8();
    bytes = std::move(out);
    return Step::Ok;
}

bool Finite(float value) { return std::isfinite(value); }

// The clock and the screen as a running engine can have had them. The frame count is kept far
// from its end: the replay steps on from it and counts frames relative to it.
std::string_view HeaderRefusal(const RecordingHeader& header) {
    if (header.clockFrame < 0 || header.clockFrame > std::numeric_limits<std::int64_t>::max() / 2)
        return "its clock's frame count cannot be";
    // NaN compares false with everything, so the sign test alone would let it through.
    if (!std::isfinite(header.clockTime) || header.clockTime < 0 ||
        !Finite(header.clockSmoothDelta) || header.clockSmoothDelta < 0)
        return "its clock's time cannot be";
    // Zero passes; only negative or oversized sides are refused.
    for (const std::int32_t side : {header.screenWidth, header.screenHeight, header.displayWidth,
                                    header.displayHeight})
        if (side < 0 || side > kMaxWindowSide) return "its screen's size cannot be";
    // An empty view means the header is accepted.
    return {};
}

}  // namespace

// clear() keeps a vector's capacity, so a frame that is refilled need not grow its lists from
// nothing.
void RecordedFrame::Clear() {
    delta = 0;
    ticks = 0;
    touches.clear();
    keys.clear();
    presses.clear();
    records.clear();
    requests.clear();
}

// Returns a view into `bytes`, not a copy, and an empty one when all are zero. The original size
// is not kept, so a consumer that needs the full buffer must supply the zeros again. With 40 bytes
// of which only index 2 is nonzero, the first loop drops 8 to 39, the second stops at the block 0
// to 7, and the last brings `end` down to 3.
std::span<const std::uint8_t> WithoutTrailingZeros(std::span<const std::uint8_t> bytes) {
    // Every record a battle takes passes here, and most of a frame buffer is the zeros after
    // its record: 32 bytes at a time while they are all zero, then 8, then one by one.
    std::size_t end = bytes.size();
    std::uint64_t words[4];
    for (; end >= sizeof words; end -= sizeof words) {
        // Copied rather than read through a cast pointer, since the block may start at an address
        // not aligned for 64-bit words.
        std::memcpy(words, bytes.data() + end - sizeof words, sizeof words);
        if ((words[0] | words[1] | words[2] | words[3]) != 0) break;
    }
    for (; end >= sizeof words[0]; end -= sizeof words[0]) {
        std::memcpy(words, bytes.data() + end - sizeof words[0], sizeof words[0]);
        if (words[0] != 0) break;
    }
    while (end > 0 && bytes[end - 1] == 0) --end;
    return bytes.first(end);
}

void WriteHeader(const RecordingHeader& header, ByteWriter& out) {
    // The magic goes out as bare bytes without a length, because ReadRecording compares it
    // directly with the start of the file.
    for (char c : kMagic) out.U8(static_cast<std::uint8_t>(c));
    out.U32(header.formatVersion);
    out.Text(header.gameVersion);
    out.U32(header.seed);
    out.I32(header.gameType);
    out.Text(header.level);
    out.I64(header.clockFrame);
    out.F64(header.clockTime);
    out.F32(header.clockSmoothDelta);
    out.I32(header.screenWidth);
    out.I32(header.screenHeight);
    out.I32(header.displayWidth);
    out.I32(header.displayHeight);
    WriteTrimmed(out, header.matchFound);
    WriteBattleContext(header.context, out);
}

void WriteFrame(const RecordedFrame& frame, ByteWriter& out) {
    // Every frame of every recording passes here: one write for the whole item.
    const auto delta = std::bit_cast<std::uint32_t>(frame.delta);
    // Six bytes laid out as U8, F32 and U8 would write them, lowest byte of the delta first: 1.0f
    // has the bits 0x3F800000 and is stored as 00 00 80 3F.
    const std::uint8_t item[] = {static_cast<std::uint8_t>(ItemKind::Frame),
                                 static_cast<std::uint8_t>(delta),
                                 static_cast<std::uint8_t>(delta >> 8),
                                 static_cast<std::uint8_t>(delta >> 16),
                                 static_cast<std::uint8_t>(delta >> 24),
                                 frame.ticks};
    out.Raw(item);
    // Items are grouped by kind. Order within a kind survives, but how touches, keys, presses,
    // records and requests interleaved does not.
    for (const TouchEvent& touch : frame.touches) {
        out.U8(static_cast<std::uint8_t>(ItemKind::Touch));
        out.I32(touch.fingerId);
        out.U8(static_cast<std::uint8_t>(touch.phase));
        out.F32(touch.position.x);
        out.F32(touch.position.y);
    }
    for (Key key : frame.keys) {
        out.U8(static_cast<std::uint8_t>(ItemKind::Key));
        out.U8(static_cast<std::uint8_t>(key));
    }
    for (const std::string& press : frame.presses) WritePress(press, out);
    for (const RecordedBytes& record : frame.records) WriteRecord(record.bytes, out);
    for (const RecordedBytes& request : frame.requests) WriteRequest(request.bytes, out);
}

void WriteRecord(std::span<const std::uint8_t> frameBuffer, ByteWriter& out) {
    out.U8(static_cast<std::uint8_t>(ItemKind::Record));
    WriteTrimmed(out, frameBuffer);
}

void WriteRequest(std::span<const std::uint8_t> request, ByteWriter& out) {
    out.U8(static_cast<std::uint8_t>(ItemKind::Request));
    // Unlike a record, a request keeps its trailing zeros, so its exact length comes back on
    // reading.
    out.Bytes(request);
}

void WritePress(std::string_view path, ByteWriter& out) {
    out.U8(static_cast<std::uint8_t>(ItemKind::Press));
    out.Text(path);
}

void WriteEnd(ByteWriter& out) { out.U8(static_cast<std::uint8_t>(ItemKind::End)); }

// Whole and Cut leave `error` untouched. After Refused, `recording` may be partly filled, so look
// at the outcome before using it.
ReadOutcome ReadRecording(std::span<const std::uint8_t> file, Recording& recording,
                          std::string& error) {
    recording = {};
    // The extra 4 bytes guarantee that the version can be read, so the version test below compares
    // a value really in the file.
    if (file.size() < sizeof kMagic + 4 || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        error = "not a battle recording (it does not start with \"LSRECORD\")";
        return ReadOutcome::Refused;
    }
    ByteReader in(file.subspan(sizeof kMagic));
    RecordingHeader& header = recording.header;
    header.formatVersion = in.U32();
    // Tested before the other fields are read, because their layout is only known for this
    // version.
    if (header.formatVersion != kFormatVersion) {
        error = fmt::format("recording format version {}; this build reads version {}",
                            header.formatVersion, kFormatVersion);
        return ReadOutcome::Refused;
    }
    // These reads go unchecked one by one: the first that does not fit makes the later ones fail
    // as well, and the test after them catches it.
    header.gameVersion = in.Text(kMaxText);
    header.seed = in.U32();
    header.gameType = in.I32();
    header.level = in.Text(kMaxText);
    header.clockFrame = in.I64();
    header.clockTime = in.F64();
    header.clockSmoothDelta = in.F32();
    header.screenWidth = in.I32();
    header.screenHeight = in.I32();
    header.displayWidth = in.I32();
    header.displayHeight = in.I32();
    const auto matchFound = in.Bytes(kFrameBufferSize);
    header.matchFound.assign(matchFound.begin(), matchFound.end());
    std::string contextError;
    // The first ok() keeps the context from being read by a reader that has already failed; the
    // second catches a failure during the context itself.
    if (!in.ok() || !ReadBattleContext(in, header.context, contextError) || !in.ok()) {
        error = "damaged: its header is cut or malformed" +
                (contextError.empty() ? std::string() : " (" + contextError + ")");
        return ReadOutcome::Refused;
    }
    if (const std::string_view refusal = HeaderRefusal(header); !refusal.empty()) {
        error = fmt::format("damaged: {}", refusal);
        return ReadOutcome::Refused;
    }

    // Item by item. A frame joins the recording only once the next item shows it was written
    // whole.
    // The reader counts from the end of the magic.
    const std::size_t fileStart = sizeof kMagic;
    RecordedFrame frame;
    bool inFrame = false;
    // `at` counts from the end of the magic, so fileStart is added to give a position in the file.
    // The frame number is right because the pending frame is not in the list yet: while frame 0 is
    // being filled, the size is 0.
    auto damaged = [&](std::size_t at, std::string_view what) {
        error = fmt::format("damaged at byte {} (frame {}): {}", fileStart + at,
                            recording.frames.size(), what);
        return ReadOutcome::Refused;
    };
    while (true) {
        // Taken before the kind byte, so a damage message points at the item's start.
        const std::size_t itemAt = in.offset();
        if (in.remaining() == 0) break;
        const std::uint8_t kind = in.U8();
        Step step = Step::Ok;
        switch (static_cast<ItemKind>(kind)) {
            case ItemKind::Frame: {
                // Delta takes 4 bytes and ticks 1. This `break`, like those below, leaves only the
                // switch; the Short test after it ends the loop.
                if (in.remaining() < 5) {
                    step = Step::Short;
                    break;
                }
                if (inFrame) recording.frames.push_back(std::move(frame));
                // A moved-from frame has unspecified contents, so it is reset before it is filled
                // again.
                frame = {};
                inFrame = true;
                frame.delta = in.F32();
                frame.ticks = in.U8();
                if (!Finite(frame.delta) || frame.delta < 0) return damaged(itemAt, "a frame's length is not a time");
                break;
            }
            case ItemKind::Touch: {
                // Finger 4, phase 1, x 4 and y 4 bytes.
                if (in.remaining() < 13) {
                    step = Step::Short;
                    break;
                }
                TouchEvent touch;
                touch.fingerId = in.I32();
                const std::uint8_t phase = in.U8();
                touch.position.x = in.F32();
                touch.position.y = in.F32();
                // Fingers count from 0 (the mouse); the right button is the one below.
                if (touch.fingerId < kRightButtonFinger || phase > kLastPhase || !Finite(touch.position.x) || !Finite(touch.position.y))
                    return damaged(itemAt, "a touch that cannot be");
                touch.phase = static_cast<TouchPhase>(phase);
                frame.touches.push_back(touch);
                break;
            }
            case ItemKind::Key: {
                if (in.remaining() < 1) {
                    step = Step::Short;
                    break;
                }
                const std::uint8_t key = in.U8();
                if (key > kLastKey) return damaged(itemAt, "a key that cannot be");
                frame.keys.push_back(static_cast<Key>(key));
                break;
            }
            case ItemKind::Press: {
                std::vector<std::uint8_t> path;
                step = ReadBounded(in, kMaxText, path);
                if (step == Step::Damaged) return damaged(itemAt, "a button path too long to be one");
                if (step == Step::Ok) frame.presses.emplace_back(path.begin(), path.end());
                break;
            }
            case ItemKind::Record:
            case ItemKind::Request: {
                const bool record = static_cast<ItemKind>(kind) == ItemKind::Record;
                RecordedBytes item;
                // The kind byte is consumed, so the offset stands at the length, and 4 more reach
                // the data. For an item at file byte 100, the length is at 101 to 104 and the data
                // starts at 105.
                item.fileOffset = fileStart + in.offset() + 4;
                step = ReadBounded(in, record ? kFrameBufferSize : kMaxRequest, item.bytes);
                if (step == Step::Damaged)
                    return damaged(itemAt, record ? "a record longer than a frame buffer"
                                                  : "a request longer than a frame");
                if (step == Step::Ok) (record ? frame.records : frame.requests).push_back(std::move(item));
                break;
            }
            case ItemKind::End:
                // No further Frame item will push the last frame, so End does it.
                if (inFrame) recording.frames.push_back(std::move(frame));
                if (in.remaining() != 0) return damaged(in.offset(), "bytes after its end");
                recording.whole = true;
                return ReadOutcome::Whole;
            default:
                return damaged(itemAt, fmt::format("an item of unknown kind {}", kind));
        }
        // Comes before the inFrame test, so a file cut inside its first item is Cut, not damaged.
        if (step == Step::Short) break;  // cut inside the item: its frame is not whole
        // Only a Frame item sets inFrame. Anything stored in `frame` before that is dropped by
        // this return.
        if (!inFrame) return damaged(itemAt, "an item before the first frame");
        if (in.remaining() == 0) {
            // Cut right after an item: the frame may have had more.
            break;
        }
    }
    // The pending frame is left out. Frame, Key, Frame, Touch and then the end of the file gives
    // one frame, the one with the key.
    return ReadOutcome::Cut;
}

}  // namespace longshot::recording
