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

#include <memory>

namespace longshot {

class AudioBackend;

class WindowSession {
public:
    WindowSession(Engine& engine, DesktopModule& module, const Config& config,
                  int frameCapBattle = AppSettings{}.frameCapBattle);
    ~WindowSession();
    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    // Until the application quits.
    void Run();

private:
    void Pump();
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
    FrameRateCounter counter_;
};

// Options of the window from the settings: size, full screen, vsync, the fonts.
desktop::WindowOptions WindowOptionsFrom(const Config& config);

}  // namespace longshot
