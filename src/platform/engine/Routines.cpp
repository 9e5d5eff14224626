// Timed routines: the waits, starting and stopping, and resuming them once a frame.
#include "platform/engine/EngineState.h"
#include "platform/log/Log.h"

#include <exception>

namespace longshot {

namespace {

// The owner's engine, not Engine::current(): with two engines alive they differ.
Routine::Wait WaitFromNow(Routine::Wait::Kind kind, const Engine* engine) {
    // With no engine the wait keeps fromFrame at 0, which is below the first frame's number, 1.
    Routine::Wait wait;
    wait.kind = kind;
    if (engine) wait.fromFrame = engine->frameCount();
    return wait;
}

}  // namespace

void Routine::promise_type::unhandled_exception() {
    // Logged first, because terminate does not return. This runs for an exception that leaves the
    // body of an outer or an inner routine alike.
    Debug::LogError("A routine threw; the application cannot go on");
    std::terminate();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds request) {
    wait = WaitFromNow(Wait::Kind::Seconds, engine);
    // Game time is narrowed to float before the sum, and ResumeRoutines narrows its own time the
    // same way, so both sides of the comparison round alike. At time 2.0 a wait of 0.5 sets
    // wakeTime to 2.5, and the first later frame whose time is at least 2.5 ends it.
    float now = engine ? static_cast<float>(engine->time()) : 0.0f;
    wait.wakeTime = now + request.seconds;
    return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) {
    wait = WaitFromNow(Wait::Kind::NextFrame, engine);
    return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForEndOfFrame) {
    wait = WaitFromNow(Wait::Kind::EndOfFrame, engine);
    return {};
}

Routine::promise_type::ConditionAwaiter Routine::promise_type::await_transform(WaitUntil request) {
    // The condition is tried once at once. If it is true, or empty (calling an empty std::function
    // would throw), the awaiter reports ready and the routine runs on without suspending.
    if (!request.condition || request.condition()) return {true};
    wait = WaitFromNow(Wait::Kind::Until, engine);
    wait.condition = std::move(request.condition);
    return {false};
}

Routine::promise_type::ConditionAwaiter Routine::promise_type::await_transform(Routine routine) {
    Handle handle = routine.Release();
    if (!handle) return {true};
    // The inner routine needs the engine before its first resume, since its own waits read the
    // frame and the clock from it. It then runs at once up to its first wait.
    handle.promise().engine = engine;
    handle.resume();
    if (handle.done()) {
        // It finished without waiting, so its frame is freed here and the outer routine goes
        // straight on.
        handle.destroy();
        return {true};
    }
    // From here this promise owns the inner routine: destroying the outer one destroys the inner
    // with it.
    inner = handle;
    wait = WaitFromNow(Wait::Kind::Inner, engine);
    return {false};
}

RoutineId Component::StartCoroutine(Routine routine) {
    return gameObject_->engine().state().StartRoutine(*this, std::move(routine));
}

void Component::StopCoroutine(RoutineId id) {
    gameObject_->engine().state().StopRoutine(*this, id);
}

void Component::StopAllCoroutines() {
    gameObject_->engine().state().StopRoutinesOf(this);
}

// Runs the routine up to its first wait before returning. A refused start returns 0, and the
// coroutine is destroyed with the parameter, having run none of its body.
RoutineId Engine::State::StartRoutine(Component& owner, Routine routine) {
    if (!routine.valid() || owner.doomed_) return 0;
    if (!owner.gameObject_->activeInHierarchy_) {
        Debug::LogWarning("A routine cannot start on '{}': the object is inactive",
                          owner.gameObject_->name);
        return 0;
    }
    auto entry = std::make_unique<RoutineEntry>();
    entry->id = nextRoutineId++;
    entry->owner = &owner;
    entry->handle = routine.Release();
    entry->handle.promise().engine = &engine;
    // The table may grow while the routine runs, if it starts others. The entry itself stays at
    // its heap address, so this pointer holds where a reference into the vector would not.
    RoutineEntry* e = entry.get();
    routines.push_back(std::move(entry));
    // While this is set, a sweep leaves the entry alone, so a routine that stops itself is not
    // destroyed in the middle of its own code.
    e->running = true;
    e->handle.resume();
    e->running = false;
    if (e->handle.done()) e->stopped = true;
    return e->id;
}

// Only sets a flag; SweepRoutines destroys the coroutine later. The owner must match too, so a
// component cannot stop another's routine by its id.
void Engine::State::StopRoutine(Component& owner, RoutineId id) {
    for (auto& e : routines)
        if (e->id == id && e->owner == &owner) e->stopped = true;
}

void Engine::State::StopRoutinesOf(const Component* owner) {
    for (auto& e : routines)
        if (e->owner == owner) e->stopped = true;
}

void Engine::State::ResumeRoutines(bool endOfFrame) {
    const float now = static_cast<float>(time);
    auto ready = [&](const Routine::Wait& wait) {
        using Kind = Routine::Wait::Kind;
        // Tested before the frame number, so an end-of-frame wait may end in the frame it began
        // in.
        if (wait.kind == Kind::EndOfFrame) return endOfFrame;
        // The other waits need a later frame: WaitForSeconds of 0 begun in frame 5 is over in
        // frame 6 at the earliest.
        if (endOfFrame || frame <= wait.fromFrame) return false;
        switch (wait.kind) {
            case Kind::NextFrame:
                return true;
            case Kind::Seconds:
                return now >= wait.wakeTime;
            case Kind::Until:
                return wait.condition();
            default:
                return false;
        }
    };
    // Routines started while resuming wait for the next pass.
    const std::size_t count = routines.size();
    std::vector<Routine::Handle> chain;
    // By index, because a resumed routine may add entries and move the table's storage.
    for (std::size_t i = 0; i < count; ++i) {
        RoutineEntry* e = routines[i].get();
        if (e->stopped || e->running || e->lastResumeFrame == frame || e->handle.done()) continue;
        // A component due for destruction takes no further part, routines included.
        if (e->owner->doomed_) {
            e->stopped = true;
            continue;
        }
        chain.assign(1, e->handle);
        // Follows the waits inward: if A waits on B and B on C, the chain is A, B, C, and only C's
        // wait decides whether anything is resumed.
        while (chain.back().promise().wait.kind == Routine::Wait::Kind::Inner)
            chain.push_back(chain.back().promise().inner);
        if (!ready(chain.back().promise().wait)) continue;

        e->running = true;
        e->lastResumeFrame = frame;
        chain.back().resume();
        // A finished inner routine hands control back to the one that waited on it.
        while (!e->stopped && chain.size() > 1 && chain.back().done()) {
            chain.pop_back();
            auto& waiter = chain.back().promise();
            // Destroyed and cleared before the waiter runs, since it may store a new inner routine
            // here, and its destructor destroys whatever handle is left.
            waiter.inner.destroy();
            waiter.inner = {};
            chain.back().resume();
        }
        e->running = false;
        if (e->handle.done()) e->stopped = true;
    }
    SweepRoutines();
}

// A stopped entry that is still running stays for a later sweep. Destroying an outer handle also
// frees the inner routines below it, through the promise's destructor.
void Engine::State::SweepRoutines() {
    std::vector<Routine::Handle> finished;
    std::erase_if(routines, [&](const std::unique_ptr<RoutineEntry>& e) {
        if (!e->stopped || e->running) return false;
        finished.push_back(e->handle);
        return true;
    });
    // Destroyed after the table is settled: a routine's locals may start or stop others.
    for (Routine::Handle handle : finished) handle.destroy();
}

}  // namespace longshot
