/*
 * Checks a link and starts an external program on it without waiting for the result.
 * LinkOpener::Open filters in order: scheme and control characters, log-only mode, market: links
 * without a store app, then the spawn. Started processes are remembered in children_ and collected
 * by later calls or the destructor. MakeURLOpener wraps one opener as a function that reports only
 * whether the link was taken.
 */
#include "platform/device/LinkOpener.h"

#include "platform/log/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <utility>

// POSIX leaves this declaration to the program; it passes our environment on to the child.
extern char** environ;

namespace longshot {
namespace {

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char wanted, char given) {
               // Only the link's side is lowered, so the prefix must be given in lower case. The
               // cast matters because tolower is undefined for negative char values.
               return std::tolower((unsigned char)given) == wanted;
           });
}

// The scheme alone, for a warning: the rest of a refused link is nobody's business.
std::string_view SchemeOf(std::string_view url) {
    const auto colon = url.find(':');
    // Without a colon, find gives npos and the cut falls at 16 characters.
    std::string_view scheme = url.substr(0, std::min(colon, std::size_t(16)));
    const bool plain = std::all_of(scheme.begin(), scheme.end(), [](char c) {
        return std::isalnum((unsigned char)c) || c == '+' || c == '-' || c == '.';
    });
    return plain ? scheme : "(unreadable)";
}

}  // namespace

bool IsOpenableLink(std::string_view url) {
    // Without the cast, UTF-8 bytes from 0x80 up would be negative where char is signed and count
    // as control characters.
    const bool control = std::any_of(url.begin(), url.end(),
                                     [](char c) { return (unsigned char)c < 0x20 || c == 0x7f; });
    if (control) return false;
    for (std::string_view scheme : {"market:", "https:"})
        if (StartsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

LinkOpener::LinkOpener(LinkOpenerOptions options) : options_(std::move(options)) {}

LinkOpener::~LinkOpener() {
    ReapFinished();
}

void LinkOpener::ReapFinished() {
    std::erase_if(children_, [](pid_t pid) {
        int status = 0;
        // WNOHANG keeps this from blocking: 0 means still running, so the pid stays listed. Ended
        // children that nobody waits for would remain as zombies.
        return waitpid(pid, &status, WNOHANG) != 0;  // ended, or not ours any more
    });
}

LinkOpener::Opened LinkOpener::Open(std::string_view url) {
    ReapFinished();
    if (!IsOpenableLink(url)) {
        Debug::LogWarning("OpenURL refused: a link of scheme \"{}\" (only market: and https: open)",
                          SchemeOf(url));
        return {Outcome::Refused};
    }
    // Tested before the market: case, so a log-only run reports such a link as Logged, which Taken
    // counts as success.
    if (options_.logOnly) {
        Debug::Log("OpenURL {}", url);
        return {Outcome::Logged};
    }
    if (!options_.storeApp && StartsWithNoCase(url, "market:")) {
        if (!std::exchange(noHandlerLogged_, true))
            Debug::LogWarning("OpenURL: nothing here opens market: links (no store app); the "
                              "address is shown to the player instead");
        return {Outcome::NoHandler};
    }
    // The argument vector needs writable, NUL-terminated strings, which a string_view does not
    // promise, hence the local copies.
    std::string program = options_.program;
    std::string argument(url);
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = -1;
    // posix_spawnp returns the error number instead of setting errno. Success means the program
    // was launched, not that it opened the link.
    const int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
    if (error != 0) {
        if (!std::exchange(spawnFailureLogged_, true))
            Debug::LogError("OpenURL: cannot start {} ({}); links are shown to the player instead",
                            program, std::strerror(error));
        return {Outcome::SpawnFailed};
    }
    Debug::Log("OpenURL {} (with {})", url, program);
    children_.push_back(pid);
    return {Outcome::Started, pid};
}

std::function<bool(std::string_view)> MakeURLOpener(LinkOpenerOptions options) {
    // std::function must be copyable and LinkOpener is not, so copies share one opener, with its
    // child list and log-once flags.
    auto opener = std::make_shared<LinkOpener>(std::move(options));
    return [opener](std::string_view url) { return LinkOpener::Taken(opener->Open(url).outcome); };
}

}  // namespace longshot
