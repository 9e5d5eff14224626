#pragma once
// The window of the desktop module: SDL2 with an OpenGL 3.3 core context, the renderer, the text
// cache, the audio sink. The mouse's left button is finger 0; touches are fingers 1 and up (SDL's
// mouse emulation of touches and touch emulation of the mouse are switched off, so nothing comes
// twice).
#include "desktop/DesktopApi.h"
#include "desktop/GlRenderer.h"
#include "desktop/MixerAudio.h"

#include <SDL2/SDL.h>

#include <chrono>
#include <map>
#include <memory>

namespace longshot::desktop {

class SdlWindow : public Window {
public:
    // Null with *error set when SDL, the window or the GL context cannot be made.
    static std::unique_ptr<SdlWindow> Open(const WindowOptions& options, std::string* error);
    ~SdlWindow() override;

    std::vector<InputEvent> PumpEvents() override;
    void Present(const DrawList& list) override;
    bool ReadFrame(FramePixels& frame) override;
    AudioSink* audio() override;
    void Pace(int framesPerSecond) override;
    void SetFullScreen(bool fullScreen) override;
    bool fullScreen() const override { return fullScreen_; }
    void DrawableSize(int& width, int& height) const override;
    void WindowedSize(int& width, int& height) const override;
    std::string Describe() const override;
    std::string audioStatus() const override;
    std::string textStatus() const override;

private:
    SdlWindow() = default;
    InputEvent Pointer(EventKind kind, int finger, float windowX, float windowY) const;
    int FingerOf(SDL_FingerID id, bool add);

    SDL_Window* window_ = nullptr;
    SDL_GLContext context_ = nullptr;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<MixerAudio> audio_;
    bool fullScreen_ = false;
    int windowedWidth_ = 0, windowedHeight_ = 0;
    bool mouseDown_ = false;  // the left button
    bool rightButtonDown_ = false;
    std::map<SDL_FingerID, int> fingers_;
    std::chrono::steady_clock::time_point nextFrame_{};
};

}  // namespace longshot::desktop
