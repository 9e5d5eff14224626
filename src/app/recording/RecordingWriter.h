#pragma once
// The file a recording is written to, buffered: items are appended to memory on the main thread
// and the buffer goes to the file at a frame's end once a second of frames has gathered, so a
// crash or a kill loses at most the last second and the frame pays for a write() once a second.
// A write that fails (a full disk, a file-size limit) stops the recording with one warning; the
// battle goes on, and what was written before stays a cut recording that still replays.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace longshot::recording {

class RecordingWriter {
public:
    static constexpr double kFlushSeconds = 1.0;

    RecordingWriter() = default;
    ~RecordingWriter();
    RecordingWriter(const RecordingWriter&) = delete;
    RecordingWriter& operator=(const RecordingWriter&) = delete;

    // Creates (or empties) the file; false with `error` when it cannot be made.
    bool Open(const std::filesystem::path& file, std::string& error);
    // What the items are appended to.
    std::vector<std::uint8_t>& buffer() { return buffer_; }
    // At a frame's end, with its length: writes the buffer once kFlushSeconds have gathered.
    void FrameEnd(double frameSeconds);
    // Writes what is left and closes the file.
    void Close();

    bool open() const { return fd_ >= 0; }
    // A write failed: nothing more is written.
    bool failed() const { return failed_; }
    const std::filesystem::path& path() const { return path_; }
    std::uint64_t bytesWritten() const { return written_; }

private:
    void Flush();

    int fd_ = -1;
    std::filesystem::path path_;
    std::vector<std::uint8_t> buffer_;
    double unflushedSeconds_ = 0;
    std::uint64_t written_ = 0;
    bool failed_ = false;
};

}  // namespace longshot::recording
