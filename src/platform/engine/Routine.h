#pragma once
// Timed routines as C++20 coroutines. A member function returning Routine is started with
// Component::StartCoroutine and may wait with
//     co_await WaitForSeconds{0.1f};     // game time, compared in single precision
//     co_await NextFrame{};              // resumes in the next frame
//     co_await WaitForEndOfFrame{};      // resumes after this frame's rendering
//     co_await WaitUntil{[&] { return ready; }};   // checked once a frame; no wait if true now
//     co_await OtherRoutine();           // runs the inner routine to its end
// The waits mean something only inside a Routine; the engine's frame resumes them (Engine.h).
#include <coroutine>
#include <cstdint>
#include <functional>
#include <utility>

namespace longshot {

class Engine;

struct WaitForSeconds {
    float seconds;
};
struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};

// Names a started routine for StopCoroutine; 0 is no routine.
using RoutineId = std::uint64_t;

class Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    // What a suspended routine waits for; the engine reads it once a frame.
    struct Wait {
        enum class Kind : std::uint8_t { NextFrame, Seconds, EndOfFrame, Until, Inner };
        Kind kind = Kind::NextFrame;
        std::int64_t fromFrame = 0;  // the frame in which the wait began
        float wakeTime = 0;          // Seconds: the Time::time() at which the wait is over
        std::function<bool()> condition;
    };

    struct promise_type {
        Wait wait;
        Handle inner;              // Kind::Inner: the routine this one waits on (owned here)
        Engine* engine = nullptr;  // the engine of the component that started it: its clock

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
        ~promise_type() {
            if (inner) inner.destroy();
        }

        std::suspend_always await_transform(WaitForSeconds wait);
        std::suspend_always await_transform(NextFrame wait);
        std::suspend_always await_transform(WaitForEndOfFrame wait);
        struct ConditionAwaiter {
            bool ready;
            bool await_ready() const noexcept { return ready; }
            void await_suspend(std::coroutine_handle<>) const noexcept {}
            void await_resume() const noexcept {}
        };
        ConditionAwaiter await_transform(WaitUntil wait);
        ConditionAwaiter await_transform(Routine inner);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }
    // Hands the coroutine over to the engine's routine table.
    Handle Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

}  // namespace longshot
