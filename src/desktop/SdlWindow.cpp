/*
 * Brings up SDL video, SDL_ttf, an OpenGL 3.3 window, the renderer and the sound, then turns SDL's
 * events into the game's own input events and puts draw lists on the screen. Open makes the parts
 * in the order they depend on each other, and the destructor takes them down in reverse, also when
 * Open gives up half way. Pointer positions leave here in drawable pixels with y growing upwards,
 * whatever device they came from. The full screen flag decides whether a size change is remembered
 * as the windowed size.
 */
#include "desktop/SdlWindow.h"

#include <epoxy/gl.h>

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstring>
#include <thread>
#include <utility>

namespace longshot::desktop {

namespace {

// Smaller than this the menus' buttons overlap.
constexpr int kMinWidth = 640, kMinHeight = 360;

// A size kept from a larger screen, or typed by hand, is brought within this one's usable area
// (and never below the least the game can be played in). The offscreen and dummy drivers make up
// a 1024 x 768 display their windows do not live on: their sizes are kept as asked.
void FitToScreen(int& width, int& height) {
    // Needs SDL's video to be initialised, as the driver and the display's bounds are asked of it.
    // On a usable area of 1920 x 1040, a kept 2560 x 1440 becomes 1920 x 1040 and a typed 300 x
    // 200 becomes 640 x 360.
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool headlessDriver =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    SDL_Rect usable{};
    // An area smaller than the minimum is ignored altogether, so the two lower bounds below can
    // never push a size that was just cut to the screen back beyond it.
    if (!headlessDriver && SDL_GetDisplayUsableBounds(0, &usable) == 0 &&
        usable.w >= kMinWidth && usable.h >= kMinHeight) {
        width = std::min(width, usable.w);
        height = std::min(height, usable.h);
    }
    width = std::max(width, kMinWidth);
    height = std::max(height, kMinHeight);
}

}  // namespace

// On success *error is left as it was; error itself may be null. Once w exists, an early return
// needs no cleanup of its own: the destructor runs on the half-built window and skips what was not
// made.
std::unique_ptr<SdlWindow> SdlWindow::Open(const WindowOptions& options, std::string* error) {
    auto fail = [&](std::string why) {
        if (error) *error = std::move(why);
        return nullptr;
    };
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // The game keeps running when the window loses the focus (a battle does not pause).
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return fail(std::string("SDL video: ") + SDL_GetError());
    if (TTF_Init() != 0) {
        // There is no SdlWindow yet whose destructor would undo SDL_Init, so it is undone by hand.
        SDL_Quit();
        return fail(std::string("SDL_ttf: ") + TTF_GetError());
    }
    // Made only after both libraries are up, because the destructor quits both without asking.
    std::unique_ptr<SdlWindow> w(new SdlWindow);
    // The GL attributes are read when the window and its context are created, so they must be set
    // before SDL_CreateWindow. Version 3.3 core is what the shaders' "#version 330 core" asks for.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);  // the renderer draws into targets of its own
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullScreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    // The windowed size is kept even when starting in full screen: WindowedSize reports it, and it
    // is the size passed to SDL for the window.
    w->windowedWidth_ = options.width;
    w->windowedHeight_ = options.height;
    FitToScreen(w->windowedWidth_, w->windowedHeight_);
    w->fullScreen_ = options.fullScreen;
    w->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, w->windowedWidth_, w->windowedHeight_, flags);
    if (!w->window_) return fail(std::string("window: ") + SDL_GetError());
    w->context_ = SDL_GL_CreateContext(w->window_);
    if (!w->context_) return fail(std::string("OpenGL 3.3 context: ") + SDL_GetError());
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval belongs to the current context, hence after MakeCurrent. The result is not
    // checked: a driver that refuses it does not stop the window from opening.
    SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
    w->renderer_ = std::make_unique<GlRenderer>(options.fontFile, options.boldFontFile);
    // Init answers with an empty string for success and a reason otherwise; here a reason ends
    // Open.
    if (std::string why = w->renderer_->Init(); !why.empty()) return fail("renderer: " + why);
    // A sound device that does not open is no reason to fail: the window goes on silently, audio()
    // gives null and audioStatus() tells why.
    w->audio_ = std::make_unique<MixerAudio>();
    return w;
}

// Runs for a half-built window too, so each handle may still be null. The sound goes first, while
// SDL is still up, and the libraries quit last, after everything made with them.
SdlWindow::~SdlWindow() {
    audio_.reset();
    renderer_.reset();  // its GL objects go while the context is still there
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    TTF_Quit();
    SDL_Quit();
}

// With a window of 800 x 600 points and a drawable of 1600 x 1200 pixels, the point (100, 50)
// becomes x = 200 and y = 1200 - 100 = 1100. The divisors are kept at 1 or more, so a window
// reported with no size cannot divide by zero.
InputEvent SdlWindow::Pointer(EventKind kind, int finger, float windowX, float windowY) const {
    int ww = 1, wh = 1, dw = 1, dh = 1;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    InputEvent event;
    event.kind = kind;
    event.finger = finger;
    // Window points to drawable pixels (they differ on high-density screens), y flipped.
    event.x = windowX * static_cast<float>(dw) / static_cast<float>(std::max(ww, 1));
    event.y = static_cast<float>(dh) - windowY * static_cast<float>(dh) / static_cast<float>(std::max(wh, 1));
    return event;
}

// Maps SDL's finger id to a small number that stays the same while the finger is down. Only a
// finger going down passes add; an unknown id otherwise gives -1, and PumpEvents drops the event.
int SdlWindow::FingerOf(SDL_FingerID id, bool add) {
    if (auto found = fingers_.find(id); found != fingers_.end()) return found->second;
    if (!add) return -1;
    // The smallest free number from 1: the mouse keeps 0.
    int next = 1;
    // Leaving by break skips the ++next, so next still holds the free number. With 1 and 3 in use,
    // 1 is found taken, 2 is not, and the new finger gets 2.
    for (bool taken = true; taken; ++next) {
        taken = false;
        for (const auto& [other, number] : fingers_) taken = taken || number == next;
        if (!taken) break;
    }
    fingers_[id] = next;
    return next;
}

// Empties SDL's queue and returns the events in the order they came. Button and finger state lives
// in the members, so a press in one call and its release in a later one still match.
std::vector<InputEvent> SdlWindow::PumpEvents() {
    std::vector<InputEvent> events;
    SDL_Event e;
    int dw = 1, dh = 1;
    SDL_GL_GetDrawableSize(window_, &dw, &dh);
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                events.push_back({EventKind::Quit});
                break;
            case SDL_WINDOWEVENT:
                if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The local drawable size is refreshed as well, since touches later in this
                    // same loop are scaled by it.
                    SDL_GL_GetDrawableSize(window_, &dw, &dh);
                    // In full screen the size is the screen's and must not replace the one to be
                    // reported as windowed.
                    if (!fullScreen_) SDL_GetWindowSize(window_, &windowedWidth_, &windowedHeight_);
                    InputEvent resized{EventKind::Resized};
                    resized.width = dw;
                    resized.height = dh;
                    events.push_back(resized);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP: {
                if (e.button.which == SDL_TOUCH_MOUSEID) break;
                const bool left = e.button.button == SDL_BUTTON_LEFT;
                if (!left && e.button.button != SDL_BUTTON_RIGHT) break;
                // A reference to the flag of the button concerned: the test and the update below
                // serve both buttons, each with its own state.
                bool& down = left ? mouseDown_ : rightButtonDown_;
                const bool press = e.type == SDL_MOUSEBUTTONDOWN;
                // A second down, or an up whose down we never saw (pressed outside the window).
                if (press == down) break;
                down = press;
                events.push_back(Pointer(press ? EventKind::PointerDown : EventKind::PointerUp,
                                         left ? 0 : kRightButtonFinger,
                                         static_cast<float>(e.button.x),
                                         static_cast<float>(e.button.y)));
                break;
            }
            case SDL_MOUSEMOTION:
                if (e.motion.which == SDL_TOUCH_MOUSEID) break;
                // A move is sent for each button held, so both held give two events and none held
                // gives none: plain hovering is not reported.
                for (const auto& [down, finger] :
                     {std::pair{mouseDown_, 0}, std::pair{rightButtonDown_, kRightButtonFinger}})
                    if (down)
                        events.push_back(Pointer(EventKind::PointerMove, finger,
                                                 static_cast<float>(e.motion.x),
                                                 static_cast<float>(e.motion.y)));
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Looked up before the erase below, so the release still carries the finger's
                // number; after it the number is free for the next touch.
                const int finger = FingerOf(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
                if (finger < 0) break;
                InputEvent touch;
                touch.kind = e.type == SDL_FINGERDOWN   ? EventKind::PointerDown
                             : e.type == SDL_FINGERUP ? EventKind::PointerUp
                                                      : EventKind::PointerMove;
                touch.finger = finger;
                // Touch positions are fractions of the window.
                touch.x = e.tfinger.x * static_cast<float>(dw);
                // SDL counts y from the top: at a drawable height of 1200, a touch at 0.25 gives y
                // = 900.
                touch.y = (1.0f - e.tfinger.y) * static_cast<float>(dh);
                events.push_back(touch);
                if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
                break;
            }
            case SDL_KEYDOWN: {
                // A held key counts once, so a toggle does not flicker with the keyboard's repeat.
                if (e.key.repeat) break;
                InputEvent key{EventKind::Key};
                switch (e.key.keysym.sym) {
                    case SDLK_ESCAPE:
                    case SDLK_AC_BACK:
                        key.key = KeyCode::Escape;
                        break;
                    case SDLK_F3:
                        key.key = KeyCode::F3;
                        break;
                    case SDLK_F11:
                        key.key = KeyCode::F11;
                        break;
                    case SDLK_SPACE:
                        key.key = KeyCode::Space;
                        break;
                    case SDLK_b:
                        key.key = KeyCode::B;
                        break;
                    case SDLK_m:
                        key.key = KeyCode::M;
                        break;
                    case SDLK_TAB:
                        key.key = KeyCode::Tab;
                        break;
                    case SDLK_RIGHT:
                        key.key = KeyCode::Right;
                        break;
                    case SDLK_PLUS:
                    case SDLK_EQUALS:  // "+" without the shift key
                    case SDLK_KP_PLUS:
                        key.key = KeyCode::Plus;
                        break;
                    case SDLK_MINUS:
                    case SDLK_KP_MINUS:
                        key.key = KeyCode::Minus;
                        break;
                    default:
                        // Goes on with the next event of the while loop; a break would only leave
                        // the inner switch and push a key event with no key chosen.
                        continue;  // a key the game does not use
                }
                events.push_back(key);
                break;
            }
            default:
                break;
        }
    }
    return events;
}

void SdlWindow::Present(const DrawList& list) {
    renderer_->Render(list);
    // Read every frame: a resize, a switch to full screen or a move to a denser screen changes it.
    int width = 1, height = 1;
    SDL_GL_GetDrawableSize(window_, &width, &height);
    renderer_->ShowInWindow(list, width, height);
    SDL_GL_SwapWindow(window_);
}

bool SdlWindow::ReadFrame(FramePixels& frame) {
    return renderer_->ReadFrame(frame.width, frame.height, frame.rgba);
}

// The sink stays owned by the window: the pointer must not be deleted or used after the window is
// gone.
AudioSink* SdlWindow::audio() {
    return audio_ && audio_->status().empty() ? audio_.get() : nullptr;
}

// Sleeps until the next frame is due. The due time moves by whole periods rather than from the
// moment of waking, so small oversleeps do not add up. A rate below 1 is taken as 1.
void SdlWindow::Pace(int framesPerSecond) {
    using clock = std::chrono::steady_clock;
    const auto period = std::chrono::duration_cast<clock::duration>(
        std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1)));
    const auto now = clock::now();
    // At 50 frames a second with a frame due at 100 ms, a call at 110 returns at once and the next
    // is due at 120. A call at 125 is more than a period late, so the next is due at 145.
    if (nextFrame_ == clock::time_point{} || nextFrame_ + period < now) {
        // The first frame, or after a stall: start the rhythm again rather than catch up.
        nextFrame_ = now + period;
        return;
    }
    std::this_thread::sleep_until(nextFrame_);
    nextFrame_ += period;
}

void SdlWindow::SetFullScreen(bool fullScreen) {
    if (fullScreen == fullScreen_) return;
    // The flag follows only a switch that worked, and is set before the next PumpEvents handles
    // the size change that comes of it.
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
        fullScreen_ = fullScreen;
}

void SdlWindow::DrawableSize(int& width, int& height) const {
    SDL_GL_GetDrawableSize(window_, &width, &height);
}

void SdlWindow::WindowedSize(int& width, int& height) const {
    width = windowedWidth_;
    height = windowedHeight_;
}

std::string SdlWindow::Describe() const {
    const char* video = SDL_GetCurrentVideoDriver();
    const char* audio = SDL_GetCurrentAudioDriver();
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    std::string text = std::string("video driver ") + (video ? video : "?") + ", audio driver " +
                       (audio ? audio : "none") + ", GL_RENDERER " + (renderer ? renderer : "?") +
                       ", GL_VERSION " + (version ? version : "?");
    return text;
}

std::string SdlWindow::textStatus() const {
    return renderer_->textError();
}

std::string SdlWindow::audioStatus() const {
    return audio_ ? audio_->status() : "no audio";
}

}  // namespace longshot::desktop
