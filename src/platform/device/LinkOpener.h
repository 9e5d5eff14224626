#pragma once
// Opens links in the platform: only market: and https: links, handed to the opener program as
// one argument of an argument vector (posix_spawnp, never a shell), or only logged when headless.
// Everything else is refused with a warning; market: links on a system without a store app are
// not handed to the program at all. Main thread.
#include <sys/types.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace longshot {

// A link we open: scheme market: or https: (any case) with something after it, and no control
// characters (a NUL would cut the argument short of what was checked).
bool IsOpenableLink(std::string_view url);

struct LinkOpenerOptions {
    bool logOnly = false;              // headless, or the settings say so
    std::string program = "xdg-open";  // looked up on PATH
    // Whether a store app opens market: links (a phone). A desktop has none, and the opener
    // program would fail on them out of sight.
    bool storeApp = false;
};

class LinkOpener {
public:
    enum class Outcome { Refused, Logged, Started, SpawnFailed, NoHandler };
    struct Opened {
        Outcome outcome;
        pid_t pid = -1;  // the started program, when Started
    };

    explicit LinkOpener(LinkOpenerOptions options);
    ~LinkOpener();
    LinkOpener(const LinkOpener&) = delete;
    LinkOpener& operator=(const LinkOpener&) = delete;

    Opened Open(std::string_view url);
    // Whether the player has the link before them: started, or only logged by choice.
    static bool Taken(Outcome outcome) { return outcome == Outcome::Started || outcome == Outcome::Logged; }

private:
    void ReapFinished();

    LinkOpenerOptions options_;
    std::vector<pid_t> children_;  // started programs not yet reaped
    // Each reason a link could not be opened is logged the first time only: it will not change
    // while the game runs, and the player is shown the address each time.
    bool spawnFailureLogged_ = false;
    bool noHandlerLogged_ = false;
};

// The function for Application::SetURLOpener.
std::function<bool(std::string_view)> MakeURLOpener(LinkOpenerOptions options);

}  // namespace longshot
