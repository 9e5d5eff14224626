/*
 * Plays a recording through a fresh engine and turns the outcome into an exit status. Everything
 * that can be refused early (the file, its contents, the scratch directory, the script) is checked
 * before a window or an engine exists. The player then supplies the length of each frame, either
 * to the window session, which paces the frames, or to a plain loop that steps without waiting. An
 * automation driver may run alongside, and its status gives way to a difference found by the
 * player.
 */
#include "app/ReplayRun.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <system_error>
#include <vector>

#include "app/WindowSession.h"
#include "app/WindowStart.h"
#include "app/automation/AutomationDriver.h"
#include "app/automation/ScriptSource.h"
#include "app/recording/Recording.h"
#include "app/recording/ReplayPlayer.h"
#include "app/recording/ScratchDataDir.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/bundles/BundleCache.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/EventSystem.h"
#include "scenes/GameScenes.h"

namespace longshot {
namespace {

constexpr int kRefused = 2;

// Lets the window session drive the replay through the ReplayFrames interface alone. It holds a
// reference, so the player must outlive it.
class PlayerFrames final : public ReplayFrames {
public:
    explicit PlayerFrames(recording::ReplayPlayer& player) : player_(player) {}
    bool done() const override { return player_.done(); }
    float NextDelta() const override { return player_.NextDelta(); }
    std::int64_t frame() const override { return player_.frame(); }
    std::int64_t frameTotal() const override {
        return static_cast<std::int64_t>(player_.frameTotal());
    }

private:
    recording::ReplayPlayer& player_;
};

// An empty file still counts as read: the bytes are then empty and ReadRecording decides what to
// make of them.
bool ReadFile(const std::string& path, std::vector<std::uint8_t>& bytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return !in.bad();
}

}  // namespace

int RunReplay(const AppFlags& flags, Config config, int frameCapBattle) {
    std::vector<std::uint8_t> bytes;
    if (!ReadFile(flags.replay, bytes)) {
        std::fprintf(stderr, "longshot: %s: cannot be read\n", flags.replay.c_str());
        return kRefused;
    }
    recording::Recording recording;
    std::string error;
    const recording::ReadOutcome outcome = recording::ReadRecording(bytes, recording, error);
    if (outcome == recording::ReadOutcome::Refused) {
        std::fprintf(stderr, "longshot: %s: %s\n", flags.replay.c_str(), error.c_str());
        return kRefused;
    }
    // A cut recording is still played, as far as its whole frames go; only a refused one ends the
    // run.
    if (outcome == recording::ReadOutcome::Cut)
        std::fprintf(stderr, "longshot: %s: the recording was cut; replaying its %zu whole frames\n",
                     flags.replay.c_str(), recording.frames.size());

    // The player's settings and cache are never written by a replay.
    std::optional<recording::ScratchDataDir> scratch = recording::ScratchDataDir::Make(error);
    if (!scratch) {
        std::fprintf(stderr, "longshot: no scratch directory for the replay: %s\n", error.c_str());
        return kRefused;
    }
    // Must come before the window, the preferences and the bundle cache, which all take their
    // place from this config; the session also saves the window's state there when it ends.
    config.dataDir = scratch->path();
    std::unique_ptr<automation::ScriptSource> script;
    // Without a script flag the pointer stays null and no driver is made later.
    if (!flags.script.empty() && !(script = automation::OpenScript(flags.script, std::cerr)))
        return kRefused;
    AppFlags windowFlags = flags;
    // --check compares; nobody watches.
    if (flags.check) windowFlags.headless = true;
    WindowStart window = StartWindow(windowFlags, config);
    if (!window.error.empty()) {
        std::fprintf(stderr, "longshot: %s\n", window.error.c_str());
        return 1;
    }
    PlayerPrefs::Open(config.dataDir);
    Caching::SetCacheDirectory(config.dataDir / "bundles");
    int status = 0;
    {
        // This scope ends the player, the session and then the engine while the preferences are
        // still open and the window module is still loaded. The session must go before the engine,
        // since its destructor removes its hooks from it.
        Engine engine;
        engine.SetVersion(LONGSHOT_VERSION);
        engine.Service<Config>() = config;
        Screen::SetResolution(config.windowWidth, config.windowHeight);
        // Set before the session, which replaces it with the window's sound if there is any; a
        // headless run stays silent.
        Audio::SetBackend(std::make_shared<NullAudioBackend>());
        EventSystem::Of(engine);
        RegisterGameScenes(engine);
        // Read here because the recording is moved into the player below. A different version only
        // earns a warning.
        if (recording.header.gameVersion != engine.version())
            Debug::LogWarning("Replay: recorded by version {}, played by {}",
                              recording.header.gameVersion, engine.version());
        // The window first: it takes the drawable's size as the screen's, which the recording's
        // then replaces (the battle's resolution, and the pixels its touches are in, are the
        // recorded run's whatever this window's size).
        std::optional<WindowSession> session;
        if (window.module) session.emplace(engine, *window.module, config, frameCapBattle);
        recording::ReplayPlayer player(engine, std::move(recording), flags.check);
        if (!player.Prepare(error)) {
            std::fprintf(stderr, "longshot: %s: %s\n", flags.replay.c_str(), error.c_str());
            status = kRefused;
        } else {
            std::unique_ptr<automation::AutomationDriver> driver;
            if (script)
                driver = std::make_unique<automation::AutomationDriver>(engine, std::move(script),
                                                                        std::cout, std::cerr);
            if (session) {
                PlayerFrames frames(player);
                session->RunReplay(frames);
            } else {
                while (!player.done() && !engine.isQuitting()) engine.Step(player.NextDelta());
            }
            // The replay may end before anything has asked the engine to quit, so that is done
            // before the driver is asked for its status.
            if (driver && !engine.isQuitting()) engine.Quit();
            if (driver) status = driver->Finish();
            if (player.difference()) {
                std::fprintf(stderr, "longshot: the replay differs from the recording at %s\n",
                             player.difference()->c_str());
                // Overrides the driver's status, so a difference is reported even when the script
                // succeeded.
                status = 1;
            }
            player.PrintSummary(std::cout);
            std::cout.flush();
        }
    }
    PlayerPrefs::Close();
    return status;
}

}  // namespace longshot
