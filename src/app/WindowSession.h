#pragma once
// A run of the game in the desktop window. Its hooks put the window into the frame: at
// InputPump the window's events become touches (the mouse is finger 0, its position mapped from
// the window's drawable to the engine's resolution), key presses or a quit, and the drawable's
// size becomes the engine's display size; at Render the scene is extracted and presented, drawn
// at the engine's resolution and scaled to fill the window, with the frame-rate overlay over it
// at the window's own pixels when F3 turned it on (the frame rate, and the network's figures
// under it). F11 toggles full screen. The frame loop steps the engine in real time, paced to the
// frame cap of the scene (the battle's or the menus'). Sounds go to the window's audio device;
// without one the game says so once and stays silent. At the end the window's size and
// full-screen state are saved for the next start.
#include "app/AppSettings.h"
#include "app/DesktopModule.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/render/FrameRateCounter.h"

#include <cstdint>
#include <memory>

namespace longshot {

class AudioBackend;

// A replay's frames as the window plays them: their lengths come from the recording, not from
// the clock (the replay player, behind this face so that the window needs no recording code).
class ReplayFrames {
public:
    virtual ~ReplayFrames() = default;
    virtual bool done() const = 0;
    virtual float NextDelta() const = 0;
    virtual std::int64_t frame() const = 0;  // the recording's number of the frame shown
    virtual std::int64_t frameTotal() const = 0;
};

class WindowSession {
public:
    WindowSession(Engine& engine, DesktopModule& module, const Config& config,
                  int frameCapBattle = AppSettings{}.frameCapBattle);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Until the application quits.
    void Run();
    // A replay in the window until it ends or the window closes: Space pauses, the right arrow
    // steps one frame while paused, + and - change the speed (1/4x to 8x), F3 shows the frame
    // number over the frame rate. The window's pointer and game keys reach nothing: the
    // recording's input plays.
    void RunReplay(ReplayFrames& replay);

private:
    void Pump();
    void ReplayKey(const desktop::InputEvent& event);
    void Render();
    int FrameCap() const;

    Engine& engine_;
    desktop::Window& window_;
    Config config_;
    int frameCapBattle_;
    Engine::HookId pumpHook_ = 0, renderHook_ = 0;
    std::shared_ptr<AudioBackend> previousAudio_;
    int drawableWidth_ = 1, drawableHeight_ = 1;  // the window's, as of the last pump
    bool overlay_ = false;
    bool firstFramePresented_ = false;
    ReplayFrames* replay_ = nullptr;  // set while a replay runs
    bool paused_ = false;
    int stepsWanted_ = 0;    // Right presses while paused: a frame each, then paused again
    int speedStep_ = 2;      // kReplaySpeeds: 1x
    FrameRateCounter counter_;
};

// Options of the window from the settings: size, full screen, vsync, the fonts.
desktop::WindowOptions WindowOptionsFrom(const Config& config);

}  // namespace longshot
