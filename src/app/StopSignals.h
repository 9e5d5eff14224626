#pragma once
// SIGINT and SIGTERM while the client runs: the first asks the application to quit in order at
// the next frame (Application.Quit: the quit callbacks, then, as the app winds down, the settings
// committed, the client stopped, the in-process servers stopped), well within a second at 60
// frames a second; a second signal ends the process at once, as the signal would by itself.
// A signal that was ignored when the instance is made stays ignored (a shell's background job).
// One instance at a time, made on the main thread; the previous handlers come back with its end.
#include <csignal>

namespace longshot {

class Engine;

class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // Quits the engine at the frame after the first signal.
    void QuitOnSignal(Engine& engine);
    // The first signal received, 0 while none came.
    int received() const;

private:
    struct sigaction previousInterrupt_ {};
    struct sigaction previousTerminate_ {};
};

}  // namespace longshot
