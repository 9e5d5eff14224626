#pragma once
// The seam between the client and longshot_desktop, the shared module that holds the window (SDL2,
// OpenGL 3.3 through epoxy, SDL2_mixer, SDL2_ttf). The client opens the module with dlopen only
// when a window is wanted, so a headless run never maps those libraries; the module links no
// Longshot library, so the engine's statics exist once, in the client. Everything that crosses
// is plain data: input events in, a DrawList out each frame, clip samples to the audio sink.
//
// Both sides are built together from this header (same compiler, same standard library); the
// version number guards against a module left over from another build. Every call is made on
// the client's main thread.
#include "platform/input/Touch.h"
#include "platform/render/DrawList.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace longshot::desktop {

inline constexpr int kApiVersion = 5;
// The one symbol the client looks up.
inline constexpr const char* kOpenSymbol = "longshot_desktop_open";

struct WindowOptions {
    std::string title = "Longshot";
    int width = 1280;  // the window's size in pixels (ignored in full screen)
    int height = 720;
    bool fullScreen = false;
    bool vsync = true;       // swap with the display's refresh when it offers it
    std::string fontFile;    // regular face for texts
    std::string boldFontFile;  // for large texts; empty: the regular face
};

enum class EventKind : std::uint8_t {
    PointerDown,  // the finger went down at x, y
    PointerMove,
    PointerUp,
    Key,      // key pressed (repeats are not reported)
    Resized,  // the drawable is now width x height pixels
    Quit,     // the player closed the window
};

// Escape (and a touch device's back key); F3 the frame-rate overlay; F11 full screen; the keys
// of the battle's buttons.
// Right, Plus and Minus drive a replay (step a frame, faster, slower); the game has no use for them.
enum class KeyCode : std::uint8_t { Escape, F3, F11, Space, B, M, Tab, Right, Plus, Minus };

struct InputEvent {
    EventKind kind = EventKind::PointerMove;
    // The mouse's left button is 0, its right button kRightButtonFinger, touches 1 and up.
    int finger = 0;
    float x = 0, y = 0;  // drawable pixels from the bottom-left corner, y up
    KeyCode key = KeyCode::Escape;
    int width = 0, height = 0;  // Resized
};

// A sound as decoded samples: 32-bit floats, channels interleaved. `key` names the clip for the
// module's cache; `owner` keeps the samples alive.
struct ClipData {
    std::uint64_t key = 0;
    const float* samples = nullptr;
    int frames = 0;
    int channels = 1;
    int frequency = 22050;
    std::shared_ptr<const void> owner;
};

class AudioSink {
public:
    virtual ~AudioSink() = default;
    // Plays on the voice (a sound player's own channel), stopping what it played; a one-shot
    // overlaps whatever plays. Volume 0..1.
    virtual void Play(std::uint64_t voice, const ClipData& clip, float volume, bool oneShot) = 0;
    virtual void Stop(std::uint64_t voice) = 0;
};

// The last presented frame: RGBA, rows from the top.
struct FramePixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

class Window {
public:
    virtual ~Window() = default;

    // What happened since the last call.
    virtual std::vector<InputEvent> PumpEvents() = 0;
    // Draws the list and shows it.
    virtual void Present(const DrawList& list) = 0;
    // Copies the frame last presented; false before the first.
    virtual bool ReadFrame(FramePixels& frame) = 0;
    // Null when no audio device opened (see audioStatus).
    virtual AudioSink* audio() = 0;
    // Sleeps so that frames come at most framesPerSecond a second (vsync may already hold them).
    virtual void Pace(int framesPerSecond) = 0;
    virtual void SetFullScreen(bool fullScreen) = 0;
    virtual bool fullScreen() const = 0;
    // The drawable's size in pixels, and the window's size when not full screen.
    virtual void DrawableSize(int& width, int& height) const = 0;
    virtual void WindowedSize(int& width, int& height) const = 0;
    // For the log: the video and audio drivers, GL_RENDERER and GL_VERSION.
    virtual std::string Describe() const = 0;
    // Empty when the audio device opened; else why not.
    virtual std::string audioStatus() const = 0;
    // Empty when both fonts opened; else which file could not be used and what that costs.
    virtual std::string textStatus() const = 0;
};

// The module's entry point: a new window, or null with *error saying why.
using OpenFunction = Window* (*)(int apiVersion, const WindowOptions& options, std::string* error);

// What the two sides compare: the version and the sizes of what crosses, so that a field added to
// the draw list without a new version number still tells a stale module from this build's (it
// would read the new layout with the old one's offsets and crash).
inline constexpr int kSeamTag =
    kApiVersion * 1000003 +
    static_cast<int>((sizeof(DrawList) * 31 + sizeof(DrawWidget) * 17 + sizeof(DrawMesh) * 13 +
                      sizeof(DrawCamera) * 11 + sizeof(DrawTexture) * 7 + sizeof(InputEvent) * 5 +
                      sizeof(WindowOptions) * 3 + sizeof(ClipData) + sizeof(DrawParticles) * 19 +
                      sizeof(DrawSpark) * 23) %
                     1000003);

}  // namespace longshot::desktop
