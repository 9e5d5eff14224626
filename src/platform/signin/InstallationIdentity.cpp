#include "platform/signin/InstallationIdentity.h"

#include "platform/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

namespace longshot {
namespace {

constexpr std::size_t kCodeLength = 32;

bool IsCode(const std::string& text) {
    return text.size() == kCodeLength && std::all_of(text.begin(), text.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

std::string NewCode() {
    std::random_device random;
    std::string code;
    while (code.size() < kCodeLength) code += fmt::format("{:08x}", random());
    return code.substr(0, kCodeLength);
}

class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads the kept code; neither code nor error when there is no file yet.
InstallationCode ReadCode(const std::filesystem::path& file) {
    Fd fd(open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) {
        if (errno == ENOENT) return {};
        return {{}, fmt::format("cannot open {}: {}", file.string(), std::strerror(errno))};
    }
    struct stat info {};
    if (fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode))
        return {{}, fmt::format("{} is not a regular file", file.string())};
    if ((info.st_mode & 0077) != 0) {
        // Someone widened it: close it again rather than leave the credential readable.
        Debug::LogWarning("Sign-in: {} was readable by others; made it owner-only", file.string());
        fchmod(fd.get(), 0600);
    }
    char buffer[128];
    const ssize_t read = ::read(fd.get(), buffer, sizeof buffer);
    std::string text(buffer, read > 0 ? std::size_t(read) : 0);
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    // A damaged code is not replaced: a new one would be a new player and lose the account.
    if (!IsCode(text)) return {{}, fmt::format("{} does not hold a sign-in code", file.string())};
    return {text, {}};
}

}  // namespace

std::filesystem::path InstallationCodeFile(const std::filesystem::path& dataDir) {
    return dataDir / "signin-code";
}

InstallationCode LoadOrCreateInstallationCode(const std::filesystem::path& dataDir) {
    const std::filesystem::path file = InstallationCodeFile(dataDir);
    if (auto kept = ReadCode(file); !kept.code.empty() || !kept.error.empty()) return kept;

    std::error_code ec;
    std::filesystem::create_directories(dataDir, ec);
    if (ec) return {{}, fmt::format("cannot create {}: {}", dataDir.string(), ec.message())};
    std::random_device random;
    const std::filesystem::path temp =
        dataDir / fmt::format(".signin-code.{:08x}{:08x}.tmp", random(), random());
    const std::string code = NewCode();
    {
        // 0600 from the first byte: the code is never readable by others, not even briefly.
        Fd fd(open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (fd.get() < 0)
            return {{}, fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno))};
        const std::string line = code + "\n";
        if (write(fd.get(), line.data(), line.size()) != ssize_t(line.size()) ||
            fsync(fd.get()) != 0) {
            unlink(temp.c_str());
            return {{}, fmt::format("cannot write {}", temp.string())};
        }
    }
    // link() never replaces: when another start made the file first, its code is the one.
    const int linked = link(temp.c_str(), file.c_str());
    const int linkError = errno;
    unlink(temp.c_str());
    if (linked != 0 && linkError != EEXIST)
        return {{}, fmt::format("cannot create {}: {}", file.string(), std::strerror(linkError))};
    if (linked == 0) {
        Debug::Log("Sign-in: made the identity of this installation in {}", file.string());
        return {code, {}};
    }
    return ReadCode(file);
}

}  // namespace longshot
