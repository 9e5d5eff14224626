/*
 * Carries one text command per connection over a Unix socket, with both the serving and the asking
 * end here. Start prepares the directory, clears a dead socket file, listens and starts a thread
 * that runs the io_context. Each accepted connection is then checked for its user, read, passed to
 * the executor and answered on that thread before the next accept is queued, so commands run one
 * at a time. A set acceptor_ marks the channel as running, and Stop undoes Start in an order that
 * lets the thread finish first.
 */
#include "operator/AdminChannel.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>

#include <asio/read_until.hpp>
#include <asio/streambuf.hpp>
#include <asio/write.hpp>

#include "platform/log/Log.h"

namespace longshot::server {

namespace {

using Protocol = asio::local::stream_protocol;
constexpr std::size_t kMaxLine = 1024;

// Only the user the server runs as (or root) may drive it.
bool PeerIsOwner(Protocol::socket& socket) {
    ucred credentials{};
    socklen_t size = sizeof credentials;
    // The kernel fills in the peer's user, so the client cannot claim another; if the query fails,
    // the peer is refused.
    if (getsockopt(socket.native_handle(), SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return false;
    return credentials.uid == geteuid() || credentials.uid == 0;
}

// One command line, or nothing after a second of silence: a client that connects and says
// nothing must not hold the channel (or the server's Stop) forever.
bool ReadLine(Protocol::socket& socket, std::string& line) {
    // Fixed once for the whole line, so a client sending a byte at a time gains no extra time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(1);
    char chunk[256];
    // Checked before each read, not after: with 1023 bytes held, one more chunk can bring the
    // total to 1279.
    while (line.size() < kMaxLine) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd fd{socket.native_handle(), POLLIN, 0};
        // A negative timeout would make poll wait forever, so an expired deadline has to be caught
        // before the call.
        if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0) return false;
        std::error_code ec;
        const std::size_t n = socket.read_some(asio::buffer(chunk), ec);
        if (ec || n == 0) return false;
        line.append(chunk, n);
        if (const auto end = line.find('\n'); end != std::string::npos) {
            // Anything after the first newline is dropped, and "status\r\n" comes out as "status".
            line.resize(end);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            return true;
        }
    }
    return false;
}

// One connection: read a line, answer it, close.
void Serve(std::shared_ptr<Protocol::socket> socket, const AdminChannel::Executor& executor) {
    std::string reply;
    std::string line;
    if (!PeerIsOwner(*socket)) {
        reply = "refused: not the server's owner";
    } else if (!ReadLine(*socket, line)) {
        // No answer is sent here; SendAdminCommand sees the close as a reply of zero bytes.
        return;
    } else {
        reply = executor(line);
    }
    reply.push_back('\n');
    std::error_code ec;
    asio::write(*socket, asio::buffer(reply), ec);
}

// The channel's own directory: made owner-only, and refused when it is not ours (another user's,
// or a link that would lead the socket elsewhere).
std::string PrepareAdminDir(const std::filesystem::path& dir) {
    if (::mkdir(dir.c_str(), S_IRWXU) != 0 && errno != EEXIST)
        return "admin: cannot create " + dir.string() + ": " + std::strerror(errno);
    struct stat st {};
    // lstat does not follow a link, so a link fails the directory test below even when it points
    // to a directory.
    if (::lstat(dir.c_str(), &st) != 0)
        return "admin: cannot use " + dir.string() + ": " + std::strerror(errno);
    if (!S_ISDIR(st.st_mode) || st.st_uid != geteuid())
        return "admin: " + dir.string() + " is not a directory of this user's own";
    // An existing directory keeps its old mode through mkdir, so one at 0755 is narrowed to 0700
    // here.
    if ((st.st_mode & 0777) != S_IRWXU && ::chmod(dir.c_str(), S_IRWXU) != 0)
        return "admin: cannot make " + dir.string() + " owner-only: " + std::strerror(errno);
    return {};
}

}  // namespace

std::filesystem::path AdminSocketPath(const std::filesystem::path& dataDir) {
    return dataDir / kAdminDirName / kAdminSocketName;
}

AdminChannel::AdminChannel(Executor executor) : executor_(std::move(executor)) {}

AdminChannel::~AdminChannel() {
    Stop();
}

std::string AdminChannel::Start(const std::filesystem::path& dataDir) {
    if (acceptor_) return "admin: already running";
    path_ = AdminSocketPath(dataDir);
    // The path needs room for its terminating null: with the 108 bytes of Linux, 107 characters is
    // the longest accepted.
    if (path_.native().size() >= sizeof(sockaddr_un::sun_path))
        return "admin: socket path too long: " + path_.string();
    if (std::string error = PrepareAdminDir(path_.parent_path()); !error.empty()) return error;
    std::error_code ec;
    if (std::filesystem::exists(path_, ec)) {
        Protocol::socket probe(context_);
        // A file alone proves nothing, since it outlives a killed server; only a successful
        // connect shows that one is listening.
        probe.connect(Protocol::endpoint(path_.string()), ec);
        if (!ec) return "admin: another server answers on " + path_.string();
        std::filesystem::remove(path_, ec);
    }
    auto acceptor = std::make_unique<Protocol::acceptor>(context_);
    acceptor->open(Protocol(), ec);
    if (!ec) acceptor->bind(Protocol::endpoint(path_.string()), ec);
    // Owner-only before anyone can connect: connections are possible only after listen().
    if (!ec && ::chmod(path_.c_str(), S_IRUSR | S_IWUSR) != 0)
        ec = std::error_code(errno, std::generic_category());
    if (!ec) acceptor->listen(asio::socket_base::max_listen_connections, ec);
    if (ec) {
        std::filesystem::remove(path_, ec);
        return "admin: cannot listen on " + path_.string() + ": " + ec.message();
    }
    // Set only once listening has succeeded, so Stop after a failed Start returns at once and
    // leaves another server's socket file in place.
    acceptor_ = std::move(acceptor);
    // Queued before the thread starts, because run() returns immediately when it has no work.
    Accept();
    thread_ = std::thread([this] { context_.run(); });
    return {};
}

void AdminChannel::Accept() {
    auto socket = std::make_shared<Protocol::socket>(context_);
    // The handler's copy of the pointer keeps the socket open while it is served; letting go of it
    // closes the connection.
    acceptor_->async_accept(*socket, [this, socket](const std::error_code& ec) {
        if (ec) return;  // closed by Stop
        Serve(socket, executor_);
        Accept();
    });
}

void AdminChannel::Stop() {
    if (!acceptor_) return;
    // The close is posted so that acceptor_ is touched only by the channel's thread. It waits
    // behind a command in progress, then the pending accept ends with an error, nothing is queued
    // again and run() returns. The executor must not call Stop, as the thread would be joining
    // itself.
    asio::post(context_, [this] {
        std::error_code ignored;
        acceptor_->close(ignored);
    });
    if (thread_.joinable()) thread_.join();
    acceptor_.reset();
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    // A context that ran out of work stays stopped until restarted, and a later Start needs run()
    // to work again.
    context_.restart();
}

bool SendAdminCommand(const std::filesystem::path& dataDir, const std::string& line,
                      std::string& reply) {
    asio::io_context context;
    Protocol::socket socket(context);
    std::error_code ec;
    const std::filesystem::path path = AdminSocketPath(dataDir);
    socket.connect(Protocol::endpoint(path.string()), ec);
    if (ec) {
        reply = "no server answers on " + path.string() + ": " + ec.message();
        return false;
    }
    asio::write(socket, asio::buffer(line + "\n"), ec);
    asio::streambuf buffer(kMaxLine * 4);
    // Gives 0 when the connection ends, or 4096 bytes arrive, without a newline.
    const std::size_t n = asio::read_until(socket, buffer, '\n', ec);
    if (n == 0) {
        reply = "the server closed the channel without an answer";
        return false;
    }
    // The count includes the newline, hence the minus one: "blocked 2\n" gives 10 and leaves 9
    // characters.
    reply.assign(asio::buffers_begin(buffer.data()), asio::buffers_begin(buffer.data()) + n - 1);
    return true;
}

}  // namespace longshot::server
