#include "app/StopSignals.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

#include <atomic>
#include <cstring>

namespace longshot {
namespace {

// Written by the handler, read by the frame hook. Lock-free, so the handler may touch it.
std::atomic<int> gReceived{0};
static_assert(std::atomic<int>::is_always_lock_free);

void OnStopSignal(int signal) {
    int none = 0;
    if (gReceived.compare_exchange_strong(none, signal)) return;
    // A second signal: whatever the orderly quit is waiting for, the process ends now, with the
    // status the signal itself gives.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

// A signal ignored when we start stays ignored, as the convention goes: a shell starts its
// background jobs with SIGINT ignored so that the terminal's Ctrl-C is not theirs, and nohup
// does the same for SIGHUP.
void Install(int signal, struct sigaction& previous) {
    ::sigaction(signal, nullptr, &previous);
    if (previous.sa_handler == SIG_IGN) return;
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(signal, &action, nullptr);
}

}  // namespace

StopSignals::StopSignals() {
    gReceived.store(0);
    Install(SIGINT, previousInterrupt_);
    Install(SIGTERM, previousTerminate_);
}

StopSignals::~StopSignals() {
    ::sigaction(SIGINT, &previousInterrupt_, nullptr);
    ::sigaction(SIGTERM, &previousTerminate_, nullptr);
}

void StopSignals::QuitOnSignal(Engine& engine) {
    engine.AddHook(FramePoint::InputPump, [&engine, quitting = false]() mutable {
        const int signal = gReceived.load();
        if (signal == 0 || quitting) return;
        quitting = true;
        Debug::Log("Quitting on {}", signal == SIGINT ? "SIGINT" : "SIGTERM");
        engine.Quit();
    });
}

int StopSignals::received() const {
    return gReceived.load();
}

}  // namespace longshot
