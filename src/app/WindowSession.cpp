#include "app/WindowSession.h"

#include "app/FrameRateOverlay.h"
#include "app/WindowAudio.h"
#include "app/automation/WindowPixels.h"
#include "network/NetworkFigures.h"
#include "platform/audio/AudioBackend.h"
#include "platform/config/WindowState.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"
#include "platform/render/DrawListExtraction.h"
#include "platform/render/FrameCapture.h"
#include "platform/render/PngFile.h"
#include "scenes/MenuScene.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <thread>
#include <vector>

namespace longshot {
namespace {

// fonts-dejavu-core: every Latin and Cyrillic letter the texts use.
constexpr const char* kRegularFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// A replay's speeds, slowest first.
constexpr double kReplaySpeeds[] = {0.25, 0.5, 1, 2, 4, 8};
constexpr int kReplaySpeedCount = static_cast<int>(std::size(kReplaySpeeds));
// While paused the window still answers its keys and redraws the overlay this often.
constexpr double kPausedPumpSeconds = 1.0 / 30;

// The clock is monotonic with an arbitrary zero, so only the difference of two readings means
// anything, and it cannot be negative.
double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

// Pump asks only for the three pointer kinds, so the default stands for PointerMove there; any
// other kind passed in would also come out as a move.
TouchPhase PhaseOf(desktop::EventKind kind) {
    switch (kind) {
        case desktop::EventKind::PointerDown:
            return TouchPhase::Began;
        case desktop::EventKind::PointerUp:
            return TouchPhase::Ended;
        default:
            return TouchPhase::Moved;
    }
}

// The keys the window keeps for itself (F3, F11) or for a replay.
bool WindowKey(desktop::KeyCode key) {
    switch (key) {
        case desktop::KeyCode::F3:
        case desktop::KeyCode::F11:
        case desktop::KeyCode::Right:
        case desktop::KeyCode::Plus:
        case desktop::KeyCode::Minus:
            return true;
        default:
            return false;
    }
}

// The keys the window hands to the game.
Key GameKey(desktop::KeyCode key) {
    switch (key) {
        case desktop::KeyCode::Space:
            return Key::Space;
        case desktop::KeyCode::B:
            return Key::B;
        case desktop::KeyCode::M:
            return Key::M;
        case desktop::KeyCode::Tab:
            return Key::Tab;
        case desktop::KeyCode::Escape:
        default:
            return Key::Escape;
    }
}

}  // namespace

desktop::WindowOptions WindowOptionsFrom(const Config& config) {
    desktop::WindowOptions options;
    options.width = config.windowWidth;
    options.height = config.windowHeight;
    options.fullScreen = config.fullScreen;
    options.vsync = !config.noVsync;
    options.fontFile = kRegularFont;
    options.boldFontFile = kBoldFont;
    return options;
}

WindowSession::WindowSession(Engine& engine, DesktopModule& module, const Config& config,
                             int frameCapBattle)
    : engine_(engine), window_(module.window()), config_(config), frameCapBattle_(frameCapBattle) {
    Debug::Log("Window: {} ({})", window_.Describe(), module.path().string());
    if (const std::string text = window_.textStatus(); !text.empty())
        Debug::LogWarning("Window: {}", text);
    // The screen at start is the window's drawable: the menu draws at its size, and the
    // battle's resolution is made from it.
    window_.DrawableSize(drawableWidth_, drawableHeight_);
    engine_.SetResolution(drawableWidth_, drawableHeight_, window_.fullScreen());
    engine_.SetDisplaySize(drawableWidth_, drawableHeight_);

    if (desktop::AudioSink* sink = window_.audio()) {
        previousAudio_ = Audio::SetBackend(std::make_shared<WindowAudioBackend>(*sink));
    } else {
        Debug::LogWarning("Sound: {}; the game goes on silently", window_.audioStatus());
    }
    engine_.Service<FrameCapture>().save = [this](const std::filesystem::path& file) {
        desktop::FramePixels frame;
        if (!window_.ReadFrame(frame)) return std::string("no frame has been presented yet");
        return WritePng(file, {frame.width, frame.height, std::move(frame.rgba)});
    };
    // The inverse of the pointer's map in Pump, for the automation's locate: the frame drawn at
    // the engine's resolution fills the drawable.
    engine_.Service<automation::WindowPixels>().fromScreen = [this](const Rect& screen) {
        int drawableWidth = 0, drawableHeight = 0;
        window_.DrawableSize(drawableWidth, drawableHeight);
        return automation::ScreenToWindow(screen, engine_.screenWidth(), engine_.screenHeight(),
                                          drawableWidth, drawableHeight);
    };
    engine_.Service<NetworkFigures>();  // read from now on, so F3 shows whole seconds at once
    pumpHook_ = engine_.AddHook(FramePoint::InputPump, [this] { Pump(); });
    renderHook_ = engine_.AddHook(FramePoint::Render, [this] { Render(); });
}

WindowSession::~WindowSession() {
    engine_.RemoveHook(pumpHook_);
    engine_.RemoveHook(renderHook_);
    engine_.Service<FrameCapture>().save = nullptr;
    engine_.Service<automation::WindowPixels>().fromScreen = nullptr;
    // The sink goes with the window: sounds must not reach it after this.
    if (previousAudio_) Audio::SetBackend(previousAudio_);
    int width = 0, height = 0;
    window_.WindowedSize(width, height);
    if (std::string error = SaveWindowState(config_.dataDir, width, height, window_.fullScreen());
        !error.empty())
        Debug::LogWarning("Window: the window's state was not kept: {}", error);
}

void WindowSession::Pump() {
    TouchInput& touches = TouchInput::Of(engine_);
    const std::vector<desktop::InputEvent> events = window_.PumpEvents();
    // The screen size follows the window; the menu and the battle set their resolutions from
    // it in this frame's Update. A replay keeps the recorded one: the battle's resolution, and
    // the pixels its touches are in, are the recorded run's.
    window_.DrawableSize(drawableWidth_, drawableHeight_);
    if (!replay_) engine_.SetDisplaySize(drawableWidth_, drawableHeight_);
    // The frame fills the drawable whatever its resolution: a pointer's drawable pixel maps to
    // the pixel of the frame beneath it (the engine's resolution as last drawn), by the
    // drawable's scale on each axis.
    const float toEngineX = static_cast<float>(engine_.screenWidth()) /
                            static_cast<float>(std::max(drawableWidth_, 1));
    const float toEngineY = static_cast<float>(engine_.screenHeight()) /
                            static_cast<float>(std::max(drawableHeight_, 1));
    for (const desktop::InputEvent& event : events) {
        if (replay_) {
            ReplayKey(event);
            continue;
        }
        switch (event.kind) {
            case desktop::EventKind::PointerDown:
            case desktop::EventKind::PointerMove:
            case desktop::EventKind::PointerUp:
                touches.Push({event.finger, PhaseOf(event.kind),
                              Vector2(event.x * toEngineX, event.y * toEngineY)});
                break;
            case desktop::EventKind::Key:
                if (event.key == desktop::KeyCode::F3) {
                    overlay_ = !overlay_;
                } else if (event.key == desktop::KeyCode::F11) {
                    window_.SetFullScreen(!window_.fullScreen());
                } else if (!WindowKey(event.key)) {
                    KeyInput::Of(engine_).Push(GameKey(event.key));
                }
                break;
            case desktop::EventKind::Resized:
                // The drawable is read above, every frame: a switch to full screen may change
                // it without an event of its own.
                break;
            case desktop::EventKind::Quit:
                engine_.Quit();
                break;
        }
    }
}

void WindowSession::ReplayKey(const desktop::InputEvent& event) {
    if (event.kind == desktop::EventKind::Quit) {
        engine_.Quit();
        return;
    }
    if (event.kind != desktop::EventKind::Key) return;  // the recording's touches play instead
    switch (event.key) {
        case desktop::KeyCode::Space:
            paused_ = !paused_;
            stepsWanted_ = 0;
            break;
        case desktop::KeyCode::Right:
            if (paused_) ++stepsWanted_;
            break;
        case desktop::KeyCode::Plus:
            speedStep_ = std::min(speedStep_ + 1, kReplaySpeedCount - 1);
            break;
        case desktop::KeyCode::Minus:
            speedStep_ = std::max(speedStep_ - 1, 0);
            break;
        case desktop::KeyCode::F3:
            overlay_ = !overlay_;
            break;
        case desktop::KeyCode::F11:
            window_.SetFullScreen(!window_.fullScreen());
            break;
        default:
            break;
    }
}

void WindowSession::Render() {
    counter_.Tick(Seconds());
    DrawList list = ExtractDrawList(engine_);
    if (overlay_) {
        int width = 0, height = 0;
        window_.DrawableSize(width, height);
        std::vector<OverlayLine> lines{FrameRateLine(counter_)};
        // Short, to fit the plate: the frame, then the speed or "||" while paused. A replay
        // talks to no server, so its network rows would only show an offline client's silence:
        // the frame line stands in their place.
        if (replay_) {
            lines.push_back(paused_ ? fmt::format("Frame {} ||", replay_->frame())
                                    : fmt::format("Frame {} {}x", replay_->frame(),
                                                  kReplaySpeeds[speedStep_]));
        } else {
            for (OverlayLine& line : NetworkLines(engine_.Service<NetworkFigures>().current()))
                lines.push_back(std::move(line));
        }
        AddFrameRateOverlay(list, lines, width, height);
    }
    window_.Present(list);
    if (!firstFramePresented_) {
        firstFramePresented_ = true;
        Debug::Log("Window: the first frame is shown");
    }
}

int WindowSession::FrameCap() const {
    return engine_.activeSceneName() == kMenuSceneName ? config_.frameCapMenu
                                                       : frameCapBattle_;
}

void WindowSession::RunReplay(ReplayFrames& replay) {
    replay_ = &replay;
    double due = Seconds();
    while (!engine_.isQuitting() && !replay.done()) {
        if (paused_ && stepsWanted_ == 0) {
            // Outside a frame: the window's keys and a fresh picture of the same frame.
            Pump();
            Render();
            std::this_thread::sleep_for(std::chrono::duration<double>(kPausedPumpSeconds));
            due = Seconds();
            continue;
        }
        if (paused_) --stepsWanted_;
        const float delta = replay.NextDelta();
        engine_.Step(delta);
        // The recorded length at the chosen speed; a replay that falls behind (a slow machine,
        // 8x) goes on from now rather than racing to catch up.
        due += delta / kReplaySpeeds[speedStep_];
        const double now = Seconds();
        if (due > now)
            std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
        else if (now - due > 0.25)
            due = now;
    }
    replay_ = nullptr;
}

void WindowSession::Run() {
    double last = Seconds();
    bool first = true;
    while (!engine_.isQuitting()) {
        // Read before the step, so the next delta covers both this step and its pacing: 5 ms of
        // work and 11.7 ms of waiting make 16.7 ms. The first frame has no predecessor and takes
        // the nominal length, 1/60 s at a cap of 60.
        const double now = Seconds();
        const double delta = first ? 1.0 / FrameCap() : now - last;
        first = false;
        last = now;
        engine_.Step(static_cast<float>(delta));
        if (engine_.isQuitting()) break;
        // The cap is asked for again because the step may have changed the scene.
        window_.Pace(FrameCap());
    }
}

}  // namespace longshot
