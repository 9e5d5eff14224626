// SIGINT and SIGTERM while the client runs: the first asks for an orderly quit at the next frame,
// a second one ends the process at once (in a child process here, which it kills).
#include "app/StopSignals.h"
#include "platform/engine/Engine.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

namespace longshot {
namespace {

// A run started in the background inherits SIGINT ignored, which the app rightly keeps.
void DefaultDispositions() {
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGTERM, SIG_DFL);
}

TEST(StopSignals, TheFirstSignalQuitsAtTheNextFrame) {
    for (const int signal : {SIGINT, SIGTERM}) {
        SCOPED_TRACE(signal);
        DefaultDispositions();
        Engine engine;
        StopSignals signals;
        signals.QuitOnSignal(engine);
        engine.Step(0.016f);
        EXPECT_FALSE(engine.isQuitting());
        EXPECT_EQ(signals.received(), 0);
        std::raise(signal);  // caught: this process goes on
        EXPECT_EQ(signals.received(), signal);
        engine.Step(0.016f);
        EXPECT_TRUE(engine.isQuitting());
    }
}

TEST(StopSignals, ASecondSignalEndsTheProcessAtOnce) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DefaultDispositions();
        StopSignals signals;
        std::raise(SIGTERM);
        if (signals.received() != SIGTERM) ::_exit(3);
        std::raise(SIGTERM);
        ::_exit(4);  // not reached: the second signal ends the process
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
    EXPECT_EQ(WTERMSIG(status), SIGTERM);
}

}  // namespace
}  // namespace longshot
