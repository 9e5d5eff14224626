#pragma once
// The client's start-up, run and shut-down behind main(): flags and config, the log and the
// preferences in the data directory, the engine with its scenes, the optional automation script.
namespace longshot {

// Returns the process exit status: 0 done, 1 a script step failed or the window asked for
// (--window on) did not open, 2 bad flags, config or script, 128 + the signal's number after an
// orderly quit on SIGINT or SIGTERM.
int RunApp(int argc, const char* const* argv);

}  // namespace longshot
