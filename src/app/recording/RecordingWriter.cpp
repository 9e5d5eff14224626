/*
 * Moves bytes gathered in memory to a file descriptor. Callers append to the buffer after Open and
 * call FrameEnd once a frame; Close, also run by the destructor, flushes the rest. A negative fd_
 * means closed or failed, and FrameEnd and Close then do nothing.
 */
#include "app/recording/RecordingWriter.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "platform/log/Log.h"

namespace longshot::recording {

RecordingWriter::~RecordingWriter() { Close(); }

bool RecordingWriter::Open(const std::filesystem::path& file, std::string& error) {
    // Flushes an earlier recording to its own file before the buffer is cleared.
    Close();
    failed_ = false;
    written_ = 0;
    unflushedSeconds_ = 0;
    buffer_.clear();
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    path_ = file;
    return true;
}

void RecordingWriter::FrameEnd(double frameSeconds) {
    if (fd_ < 0) return;
    unflushedSeconds_ += frameSeconds;
    if (unflushedSeconds_ >= kFlushSeconds) Flush();
}

void RecordingWriter::Flush() {
    unflushedSeconds_ = 0;
    std::size_t at = 0;
    while (at < buffer_.size()) {
        const ssize_t n = ::write(fd_, buffer_.data() + at, buffer_.size() - at);
        // A signal interrupted the call before anything was written, so it is retried.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // One warning, then silence: the battle matters more than its recording.
            Debug::LogWarning("Recording: writing {} failed ({}); this battle is not recorded further",
                              path_.string(), n < 0 ? std::strerror(errno) : "nothing written");
            failed_ = true;
            ::close(fd_);
            fd_ = -1;
            buffer_.clear();
            return;
        }
        // write() may take only part of the buffer; the loop carries on from there.
        at += static_cast<std::size_t>(n);
        written_ += static_cast<std::uint64_t>(n);
    }
    buffer_.clear();
}

void RecordingWriter::Close() {
    if (fd_ < 0) return;
    Flush();
    // Flush closes the descriptor itself when a write fails, so it is tested again to avoid
    // closing it twice.
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

}  // namespace longshot::recording
