/*
 * Drives the frame and carries objects and components through waking, starting, updating and
 * destruction. Engine's public methods mostly read or write one shared State, whose own methods do
 * the work at fixed points of Step. New components wait in `added` until MergeAdded puts them into
 * the sorted `ordered` table. Destroy marks its target doomed, and the memory goes later in
 * RunDeferredDestroys or a scene change. Scene loads and quits asked for inside a frame are
 * likewise noted and carried out at a set point. Instantiate copies a tree with waking held back,
 * turns its references inward, then lets it wake.
 */
#include "platform/engine/Engine.h"

#include "platform/engine/EngineState.h"
#include "platform/engine/CopyRedirect.h"
#include "platform/log/Log.h"
#include "platform/prefs/PlayerPrefs.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_set>

namespace longshot {

namespace {

// Live engines, oldest first; the newest is the current one.
std::vector<Engine*>& LiveEngines() {
    // Built on first use, so the list is ready even for an engine constructed during static
    // initialization.
    static std::vector<Engine*> engines;
    return engines;
}

// Weight of the newest frame in smoothDeltaTime.
constexpr float kSmoothing = 0.2f;

// The steady clock does not jump when the system time is changed. Its zero point is arbitrary, so
// only differences between two readings mean something.
double SteadySeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Engine: construction, the frame, the public forwards

Engine::Engine() : state_(std::make_unique<State>(*this)) {
    double start = SteadySeconds();
    // The start time is captured by value, so the clock counts from this engine's construction and
    // needs nothing else from it.
    state_->realtimeClock = [start] { return SteadySeconds() - start; };
    // Joins the list last, so current() does not hand out an engine whose state is still being set
    // up.
    LiveEngines().push_back(this);
}

// The order matters: quit callbacks need live objects, and objects may use services from OnDisable
// and OnDestroy. The engine leaves the live list last, so code reached during teardown can still
// go through current().
Engine::~Engine() {
    Shutdown();
    state_->DestroyEverything();
    // Services go in reverse order of first request, which is the order ServiceSlot recorded.
    for (auto type = state_->serviceOrder.rbegin(); type != state_->serviceOrder.rend(); ++type)
        state_->services.erase(*type);
    PlayerPrefs::Save();  // what OnDestroy calls and services wrote as everything went
    std::erase(LiveEngines(), this);
}

// With engines A and then B alive, B is current; once B is destroyed, A is current again.
Engine* Engine::current() {
    return LiveEngines().empty() ? nullptr : LiveEngines().back();
}

// A nested call is refused because it would advance the clock and walk the component table in the
// middle of the outer frame's walk.
void Engine::Step(float deltaSeconds) {
    State& s = *state_;
    if (s.quitDone) return;
    if (s.stepping) {
        Debug::LogError("Engine::Step called from inside a frame; ignored");
        return;
    }
    s.stepping = true;
    s.frame++;
    s.deltaTime = deltaSeconds;
    s.time += deltaSeconds;
    // The first frame seeds the average, which would otherwise climb slowly from its starting
    // value. Later frames move a fifth of the way to the new length: from 0.020 with a 0.040
    // frame, 0.020 + 0.020 * 0.2 = 0.024.
    s.smoothDeltaTime = s.frame == 1
                            ? deltaSeconds
                            : s.smoothDeltaTime + (deltaSeconds - s.smoothDeltaTime) * kSmoothing;

    s.RunHooks(FramePoint::InputPump);
    s.RunHooks(FramePoint::InputFold);
    // Comes before RunStarts, so a newly built scene gets its Start and first Update in this same
    // frame.
    s.ApplyPendingScene();
    s.RunStarts();
    s.RunHooks(FramePoint::BeforeUpdate);
    // Components added from here on wait in `added`, so these walks see a table that holds still.
    for (std::size_t i = 0; i < s.ordered.size(); ++i) {
        Component* c = s.ordered[i];
        // Tested at the moment of the call, since an earlier Update may have disabled or doomed
        // this component. A doomed one stays allocated until RunDeferredDestroys, so the pointer
        // still holds.
        if (c->started_ && c->live_ && !c->doomed_) c->Update();
    }
    // Routines get two passes a frame, here between Update and LateUpdate and again after Render;
    // the flag tells the passes apart.
    s.ResumeRoutines(false);
    for (std::size_t i = 0; i < s.ordered.size(); ++i) {
        Component* c = s.ordered[i];
        if (c->started_ && c->live_ && !c->doomed_) c->LateUpdate();
    }
    s.RunHooks(FramePoint::Render);
    s.ResumeRoutines(true);
    // Destruction waits until the walks, routines and Render are over, so none of them meets a
    // freed component. FrameEnd hooks then see the objects that remain.
    s.RunDeferredDestroys();
    s.RunHooks(FramePoint::FrameEnd);
    s.stepping = false;
    // Quit runs once the frame is complete. It sets quitDone, which makes further Steps return at
    // once.
    if (s.quitRequested) s.RunQuit();
}

void Engine::RunRealtime(double seconds, int framesPerSecond) {
    using clock = std::chrono::steady_clock;
    // A rate below 1 counts as 1, which also avoids dividing by zero. At 50 frames per second the
    // period is 0.02 seconds.
    const auto period = std::chrono::duration<double>(1.0 / std::max(framesPerSecond, 1));
    const auto start = clock::now();
    auto last = start;
    auto deadline = start;
    bool first = true;
    while (!state_->quitDone) {
        auto now = clock::now();
        // The first frame has no earlier one to measure from, so it is given the nominal period.
        double delta = first ? period.count() : std::chrono::duration<double>(now - last).count();
        first = false;
        last = now;
        Step(static_cast<float>(delta));
        // A frame that quit ends the loop at once: no sleep out the rest of its period.
        if (state_->quitDone) break;
        // Checked after the Step, so even a very short limit runs one frame. Zero or a negative
        // limit means no limit.
        if (seconds > 0 && std::chrono::duration<double>(clock::now() - start).count() >= seconds)
            break;
        // Counted from the previous deadline rather than from now, so a late wake-up shortens the
        // next sleep instead of slowing the whole rhythm. With a 20 ms period, a frame that takes
        // 12 ms leaves 8 ms to sleep.
        deadline += std::chrono::duration_cast<clock::duration>(period);
        // After a long stall, start the rhythm again rather than running frames back to back.
        if (deadline < clock::now()) deadline = clock::now();
        std::this_thread::sleep_until(deadline);
    }
}

void Engine::Shutdown() {
    // Inside a frame the quit waits for the frame's end, as Application::Quit does.
    if (state_->stepping) {
        state_->quitRequested = true;
        return;
    }
    if (!state_->quitDone) state_->RunQuit();
}

// Attach copies the number into the component, so a later change here does not move components
// that already exist.
void Engine::SetExecutionOrder(std::type_index type, int order) {
    state_->executionOrder[type] = order;
}

int Engine::ExecutionOrderOf(std::type_index type) const {
    auto found = state_->executionOrder.find(type);
    return found == state_->executionOrder.end() ? 0 : found->second;
}

Engine::HookId Engine::AddHook(FramePoint point, std::function<void()> hook) {
    HookId id = state_->nextHookId++;
    // The function sits behind a pointer so that it stays in place while it runs, even if it adds
    // a hook and the vector has to grow.
    state_->hooks[static_cast<std::size_t>(point)].hooks.push_back(
        {id, std::make_unique<std::function<void()>>(std::move(hook)), false});
    return id;
}

// Only marks the hook, because it may be the one running. RunHooks skips marked hooks and erases
// them after its walk. An id does not tell its frame point, so the tables are searched in turn; an
// unknown id changes nothing.
void Engine::RemoveHook(HookId id) {
    for (State::HookTable& table : state_->hooks)
        for (State::Hook& hook : table.hooks)
            if (hook.id == id) hook.removed = table.removed = true;
}

GameObject* Engine::CreateGameObject(std::string name, Transform* parent) {
    GameObject* object = state_->NewObject(std::move(name), true);
    if (parent) object->transform().SetParent(parent, false);
    return object;
}

GameObject* Engine::CreateTemplate(std::string name) {
    return state_->NewObject(std::move(name), false);
}

// With duplicate names the object created first wins. A doomed object is skipped, so it can no
// longer be found once Destroy has marked it, although it still exists until the frame's destroy
// step.
GameObject* Engine::Find(std::string_view name) const {
    for (const auto& object : state_->objects)
        if (!object->doomed_ && object->activeInHierarchy_ && object->name == name)
            return object.get();
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& object : state_->objects)
        if (!object->doomed_ && object->activeInHierarchy_ && object->tag == tag)
            return object.get();
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : state_->objects)
        if (!object->doomed_ && object->activeInHierarchy_ && object->tag == tag)
            found.push_back(object.get());
    return found;
}

// The type is recorded before Service builds the instance. A service whose constructor requests
// another therefore stands ahead of it in the list and is erased after it.
std::shared_ptr<void>& Engine::ServiceSlot(std::type_index type) {
    auto [slot, made] = state_->services.try_emplace(type);
    if (made) state_->serviceOrder.push_back(type);
    return slot->second;
}

const std::vector<std::unique_ptr<GameObject>>& Engine::objects() const {
    return state_->objects;
}

// Registering a name again replaces its builder.
void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    state_->scenes[std::move(name)] = std::move(builder);
}

// Only notes the name; ApplyPendingScene acts on it in the next frame that reaches that step. The
// last valid request wins, an unknown name leaves an earlier request standing, and naming the
// active scene rebuilds it.
void Engine::LoadScene(std::string_view name) {
    if (state_->scenes.find(name) == state_->scenes.end()) {
        Debug::LogError("Scene '{}' is not registered; staying in '{}'", name, state_->activeScene);
        return;
    }
    state_->pendingScene = std::string(name);
}

const std::string& Engine::activeSceneName() const {
    return state_->activeScene;
}

float Engine::deltaTime() const {
    return state_->deltaTime;
}
// deltaTime is left alone because the next Step sets it. That Step counts frame + 1, so resuming
// after frame 100 runs frame 101 and goes on smoothing from the given value; resuming at frame 0
// would seed the average afresh.
void Engine::ResumeClock(std::int64_t frame, double time, float smoothDeltaTime) {
    state_->frame = frame;
    state_->time = time;
    state_->smoothDeltaTime = smoothDeltaTime;
}

float Engine::smoothDeltaTime() const {
    return state_->smoothDeltaTime;
}
double Engine::time() const {
    return state_->time;
}
std::int64_t Engine::frameCount() const {
    return state_->frame;
}
double Engine::realtimeSinceStartup() const {
    return state_->realtimeClock();
}
// The function must be callable, since realtimeSinceStartup calls it without a check.
void Engine::SetRealtimeClock(std::function<double()> clock) {
    state_->realtimeClock = std::move(clock);
}

int Engine::screenWidth() const {
    return state_->screenWidth;
}
int Engine::screenHeight() const {
    return state_->screenHeight;
}
bool Engine::fullScreen() const {
    return state_->fullScreen;
}
void Engine::SetResolution(int width, int height, bool fullScreen) {
    // Zero and negative sizes become 1 here, whereas SetDisplaySize lets 0 through.
    state_->screenWidth = std::max(width, 1);
    state_->screenHeight = std::max(height, 1);
    state_->fullScreen = fullScreen;
}
int Engine::displayWidth() const {
    return state_->displayWidth;
}
int Engine::displayHeight() const {
    return state_->displayHeight;
}
void Engine::SetDisplaySize(int width, int height) {
    state_->displayWidth = std::max(width, 0);
    state_->displayHeight = std::max(height, 0);
}

const std::string& Engine::version() const {
    return state_->version;
}
void Engine::SetVersion(std::string version) {
    state_->version = std::move(version);
}
SystemLanguage Engine::systemLanguage() const {
    return state_->language;
}
void Engine::SetSystemLanguage(SystemLanguage language) {
    state_->language = language;
}

bool Engine::OpenURL(std::string_view url) {
    // The opener's answer is passed on. With no opener the address is only logged and the call
    // still reports success.
    if (state_->urlOpener) return state_->urlOpener(url);
    Debug::Log("OpenURL {} (no opener attached)", url);
    return true;
}

void Engine::SetURLOpener(std::function<bool(std::string_view)> opener) {
    state_->urlOpener = std::move(opener);
}
// Only sets the request: a running frame finishes first. Outside a frame it waits for the end of
// the next Step or for Shutdown, while isQuitting already answers true.
void Engine::Quit() {
    state_->quitRequested = true;
}
void Engine::AddQuitCallback(std::function<void()> callback) {
    state_->quitCallbacks.push_back(std::move(callback));
}
bool Engine::isQuitting() const {
    return state_->quitRequested || state_->quitDone;
}

// ---------------------------------------------------------------------------------------------
// State: objects and components

Engine::State::State(Engine& engine) : engine(engine) {}

// Sequence numbers come from one rising counter, so two different components do not tie. Order -10
// with sequence 9 runs before order 0 with sequence 3.
bool Engine::State::RunsBefore(const Component* a, const Component* b) {
    if (a->executionOrder_ != b->executionOrder_) return a->executionOrder_ < b->executionOrder_;
    return a->sequence_ < b->sequence_;
}

// Makes no callbacks and leaves activeInHierarchy_ as it was; RefreshActive has to run for the
// change to take effect.
void Engine::State::SetActiveSelfQuietly(GameObject& object, bool active) {
    object.activeSelf_ = active;
}

void Engine::State::MarkDontDestroyOnLoad(GameObject& object) {
    object.dontDestroyOnLoad_ = true;
}

GameObject* Engine::State::NewObject(std::string name, bool inScene) {
    auto* object = new GameObject(engine, std::move(name));
    object->sequence_ = nextSequence++;
    object->inScene_ = inScene;
    // Nothing is attached yet, so the flag can be set directly without calls. A template starts
    // out inactive here, and RefreshActive keeps it so by using inScene_ where a root has no
    // parent.
    object->activeInHierarchy_ = inScene;
    objects.emplace_back(object);
    return object;
}

Component* Engine::State::Attach(GameObject& object, std::unique_ptr<Component> owned,
                                 std::type_index type,
                                 std::unique_ptr<Component> (*clone)(const Component&)) {
    // The raw pointer stays valid after the move, since ownership passes to the object. The fields
    // are filled in before Wake because Awake may already use gameObject() or attach more
    // components.
    Component* c = owned.get();
    c->gameObject_ = &object;
    c->sequence_ = nextSequence++;
    c->executionOrder_ = engine.ExecutionOrderOf(type);
    c->clone_ = clone;
    object.components_.push_back(std::move(owned));
    added.push_back(c);
    if (wakeDeferral > 0) {
        // Held back even if the object is inactive; EndDeferWake decides which of these to wake.
        // Without deferral, a component on an inactive object is left for RefreshActive to wake.
        awaitingAwake.push_back(c);
    } else if (object.activeInHierarchy_ && !object.doomed_) {
        Wake(c);
    }
    return c;
}

void Engine::State::Wake(Component* c) {
    if (c->awake_) return;
    // Set before the call, so an Awake that switches its own object off and on does not wake the
    // component a second time.
    c->awake_ = true;
    startQueue.push_back(c);
    c->Awake();
    // Read after Awake, which may have disabled the component, deactivated its object or already
    // brought it live through RefreshActive.
    if (c->enabled_ && c->gameObject_->activeInHierarchy_ && !c->live_) {
        c->live_ = true;
        c->OnEnable();
    }
}

void Engine::State::BeginDeferWake() {
    ++wakeDeferral;
}

// Deferrals nest. An Instantiate inside a scene builder takes the count from 2 to 1 and wakes
// nothing; the builder's own end takes it to 0 and wakes the whole batch.
void Engine::State::EndDeferWake() {
    if (--wakeDeferral > 0) return;
    std::vector<Component*> waking;
    // Taken out of the member first, because an Awake may attach components or open a new deferral
    // that fills the list again.
    waking.swap(awaitingAwake);
    std::stable_sort(waking.begin(), waking.end(), RunsBefore);
    // Components on inactive objects drop out here without waking. RefreshActive wakes them when
    // their object becomes active.
    for (Component* c : waking)
        if (!c->doomed_ && c->gameObject_->activeInHierarchy_ && !c->gameObject_->doomed_) Wake(c);
}

void Engine::State::SetLive(Component* c, bool live) {
    if (c->live_ == live) return;
    // The flag changes before the call, so a nested call for the same state returns at once and
    // OnEnable and OnDisable stay paired.
    c->live_ = live;
    if (live) {
        c->OnEnable();
    } else {
        c->OnDisable();
    }
}

// Recomputes activeInHierarchy below `top` and makes the calls the changes ask for, parents
// before children. All flags are set first, so an Awake sees the final state of its hierarchy.
void Engine::State::RefreshActive(GameObject& top) {
    std::vector<GameObject*> changed;
    // Finishes walking the tree before any callback runs, so callbacks are free to change parents
    // or children. It goes down even through objects that did not change.
    auto walk = [&](auto& self, GameObject& object, bool parentActive) -> void {
        bool active = object.activeSelf_ && parentActive;
        if (active != object.activeInHierarchy_) {
            object.activeInHierarchy_ = active;
            changed.push_back(&object);
        }
        for (Transform* child : object.transform_.children_)
            self(self, child->gameObject(), active);
    };
    Transform* parent = top.transform_.parent_;
    walk(walk, top, parent ? parent->gameObject().activeInHierarchy_ : top.inScene_);

    for (GameObject* object : changed) {
        // Components may be added by the calls below: walk by index.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component* c = object->components_[i].get();
            if (c->doomed_) continue;
            if (object->activeInHierarchy_) {
                if (!c->awake_) {
                    // While waking is deferred, the component is already listed in awaitingAwake
                    // and EndDeferWake takes care of it.
                    if (wakeDeferral == 0 && !object->doomed_) Wake(c);
                } else if (c->enabled_) {
                    SetLive(c, true);
                }
            } else {
                // Routines end for good when the object is deactivated; activating it again does
                // not bring them back.
                StopRoutinesOf(c);
                SetLive(c, false);
            }
        }
    }
}

void Engine::State::MergeAdded() {
    if (added.empty()) return;
    // Only the newcomers are sorted, then merged into a table that is already in order. Execution
    // orders -5, 0, 10 with 3 and -7 added give -7, -5, 0, 3, 10.
    std::stable_sort(added.begin(), added.end(), RunsBefore);
    std::size_t middle = ordered.size();
    ordered.insert(ordered.end(), added.begin(), added.end());
    std::inplace_merge(ordered.begin(), ordered.begin() + static_cast<std::ptrdiff_t>(middle),
                       ordered.end(), RunsBefore);
    added.clear();
}

void Engine::State::RunStarts() {
    MergeAdded();
    for (;;) {
        // Collected into a separate list because a Start may wake components and so grow
        // startQueue. Components that are not live stay queued and get their Start in a later
        // frame, once enabled and active.
        std::vector<Component*> batch;
        for (Component* c : startQueue)
            if (!c->started_ && !c->doomed_ && c->live_) batch.push_back(c);
        if (batch.empty()) break;
        std::stable_sort(batch.begin(), batch.end(), RunsBefore);
        for (Component* c : batch) {
            // An earlier Start may have deactivated, disabled or doomed this one.
            if (c->started_ || c->doomed_ || !c->live_) continue;
            c->started_ = true;
            c->Start();
        }
        std::erase_if(startQueue, [](Component* c) { return c->started_; });
        // Components added by those Starts run their own Start before the first Update.
        MergeAdded();
    }
}

// ---------------------------------------------------------------------------------------------
// State: destruction

void Engine::State::Doom(GameObject& object) {
    // Marks the whole subtree at once, which takes it out of updates and searches right away,
    // while the memory is freed later by DestroyObjects.
    object.doomed_ = true;
    for (auto& c : object.components_) c->doomed_ = true;
    for (Transform* child : object.transform_.children_) Doom(child->gameObject());
}

void Engine::State::QueueDestroy(GameObject& object, float delaySeconds) {
    if (object.doomed_) return;
    if (delaySeconds > 0) {
        // Kept as a Ref because the object may be destroyed by other means before its time. Queued
        // at time 10 with a delay of 2, it goes at the end of the first frame whose time has
        // reached 12.
        delayedObjects.push_back(
            {Ref<GameObject>(&object), static_cast<float>(time) + delaySeconds});
        return;
    }
    Doom(object);
    doomedObjects.push_back(&object);
}

void Engine::State::QueueDestroy(Component& component, float delaySeconds) {
    if (component.doomed_) return;
    if (delaySeconds > 0) {
        delayedComponents.push_back(
            {Ref<Component>(&component), static_cast<float>(time) + delaySeconds});
        return;
    }
    // Only this component is marked; its object and the other components on it carry on.
    component.doomed_ = true;
    doomedComponents.push_back(&component);
}

void Engine::State::RunDeferredDestroys() {
    float now = static_cast<float>(time);
    // Entries that are due move to the doomed lists and so go in this same step. The list then
    // drops them, along with those whose target is already gone or doomed.
    auto due = [&](auto& list) {
        for (auto& entry : list) {
            if (auto* target = entry.target.get(); target && now >= entry.dueTime)
                QueueDestroy(*target, 0.0f);
        }
        std::erase_if(list, [&](auto& entry) { return !entry.target || entry.target->doomed_; });
    };
    due(delayedObjects);
    due(delayedComponents);
    // OnDestroy may destroy more: run until nothing is left. Single components go first, so
    // one whose object dies in the same frame is still there to be taken off it.
    while (!doomedObjects.empty() || !doomedComponents.empty()) {
        std::vector<Component*> componentsNow;
        // Swapped out first, so a Destroy made from a callback lands in an empty list and is
        // handled on the next round.
        componentsNow.swap(doomedComponents);
        DestroyComponents(componentsNow);
        std::vector<GameObject*> objectsNow;
        objectsNow.swap(doomedObjects);
        DestroyObjects(objectsNow);
    }
}

// Works in passes over the whole set: OnDisable throughout, then OnDestroy, then the lists forget
// the components, and only then is memory freed. An OnDestroy can therefore still reach other
// dying objects.
void Engine::State::DestroyObjects(const std::vector<GameObject*>& tops) {
    if (tops.empty()) return;
    // Every object below the tops, parents before children, each once.
    std::vector<GameObject*> all;
    std::unordered_set<const GameObject*> seen;
    auto collect = [&](auto& self, GameObject& object) -> void {
        // Stops a second visit when both a parent and its child were queued in the same frame.
        if (!seen.insert(&object).second) return;
        // Repeats the mark for children that were attached after Doom had run.
        object.doomed_ = true;
        all.push_back(&object);
        for (Transform* child : object.transform_.children_) self(self, child->gameObject());
    };
    for (GameObject* top : tops) collect(collect, *top);

    std::unordered_set<const Component*> dying;
    for (GameObject* object : all)
        for (auto& c : object->components_) {
            c->doomed_ = true;
            dying.insert(c.get());
            StopRoutinesOf(c.get());
            SetLive(c.get(), false);
        }
    for (GameObject* object : all)
        for (std::size_t i = 0; i < object->components_.size(); ++i)
            if (Component* c = object->components_[i].get(); c->awake_) c->OnDestroy();
    // Anything added to a dying object by those calls dies with it.
    for (GameObject* object : all)
        for (auto& c : object->components_) dying.insert(c.get());

    ForgetComponents(dying);
    // A scene load destroys outside the destroy step: drop what was queued for these.
    std::erase_if(doomedComponents, [&](Component* c) { return dying.count(c) > 0; });
    std::erase_if(doomedObjects, [&](GameObject* o) { return seen.count(o) > 0; });
    for (GameObject* object : all) {
        // Only a link to a surviving parent has to be cut, or that parent would keep a pointer to
        // a freed child. Links inside the dying set go with both of their ends.
        if (object->transform_.parent_ && !seen.count(&object->transform_.parent_->gameObject()))
            object->transform_.Detach();
    }
    std::erase_if(objects, [&](const std::unique_ptr<GameObject>& object) {
        return seen.count(object.get()) > 0;
    });
}

void Engine::State::DestroyComponents(const std::vector<Component*>& components) {
    if (components.empty()) return;
    std::unordered_set<const Component*> dying;
    for (Component* c : components) {
        dying.insert(c);
        StopRoutinesOf(c);
        SetLive(c, false);
    }
    for (Component* c : components)
        if (c->awake_) c->OnDestroy();
    ForgetComponents(dying);
    for (Component* c : components) {
        // The owner is still valid here because RunDeferredDestroys handles components before
        // objects. It stays alive even if this was its last component.
        auto& owned = c->gameObject_->components_;
        std::erase_if(owned, [&](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
}

// These lists hold plain pointers, so this has to run before the components are freed. The delayed
// lists hold Refs and need no clearing.
void Engine::State::ForgetComponents(const std::unordered_set<const Component*>& dying) {
    auto gone = [&](Component* c) { return dying.count(c) > 0; };
    std::erase_if(ordered, gone);
    std::erase_if(added, gone);
    std::erase_if(startQueue, gone);
    std::erase_if(awaitingAwake, gone);
    // Routines started from OnDisable or OnDestroy go with their component too.
    for (auto& e : routines)
        if (dying.count(e->owner)) e->stopped = true;
    SweepRoutines();
}

void Engine::State::ApplyPendingScene() {
    if (!pendingScene) return;
    std::string name = std::move(*pendingScene);
    // Cleared before any callback, so a LoadScene made by OnDestroy, the builder or an Awake is
    // kept for the next frame.
    pendingScene.reset();
    auto builder = scenes.find(name);
    if (builder == scenes.end()) return;

    RunHooks(FramePoint::SceneUnload);
    // Roots are enough, as DestroyObjects takes everything below them. Templates leave too unless
    // they are marked to stay.
    std::vector<GameObject*> leaving;
    for (auto& object : objects)
        if (!object->transform_.parent_ && !object->dontDestroyOnLoad_)
            leaving.push_back(object.get());
    for (GameObject* object : leaving) Doom(*object);
    DestroyObjects(leaving);

    // Changed between the two halves: the old scene's OnDestroy still sees the old name, the
    // builder and the new Awakes see the new one.
    activeScene = name;
    BeginDeferWake();
    builder->second(engine);
    EndDeferWake();
    // Committed once the old scene's OnDestroy and the new one's Awake calls have written.
    PlayerPrefs::Save();
}

// Unlike a scene change, this also takes objects marked DontDestroyOnLoad.
void Engine::State::DestroyEverything() {
    std::vector<GameObject*> roots;
    for (auto& object : objects)
        if (!object->transform_.parent_) roots.push_back(object.get());
    for (GameObject* object : roots) Doom(*object);
    DestroyObjects(roots);
    // OnDestroy calls may have made more; they go without calls.
    for (auto& entry : routines) entry->stopped = true;
    SweepRoutines();
    objects.clear();
}

void Engine::State::RunQuit() {
    quitRequested = true;
    if (quitDone) return;
    // Set before the callbacks, so a Step or Shutdown called from one of them returns without
    // quitting twice.
    quitDone = true;
    // Brings in components attached since the last merge, so those already awake get their
    // OnApplicationQuit too. The save comes last to include what these calls and the quit
    // callbacks wrote.
    MergeAdded();
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (Component* c = ordered[i]; c->awake_ && !c->doomed_) c->OnApplicationQuit();
    for (auto& callback : quitCallbacks) callback();
    PlayerPrefs::Save();
}

// ---------------------------------------------------------------------------------------------
// State: hooks

void Engine::State::RunHooks(FramePoint point) {
    HookTable& table = hooks[static_cast<std::size_t>(point)];
    // Hooks added by a hook run from the next time on.
    const std::size_t count = table.hooks.size();
    // Walks by index because a hook may add another and make the vector reallocate.
    for (std::size_t i = 0; i < count; ++i)
        if (!table.hooks[i].removed) (*table.hooks[i].run)();
    if (table.removed) {
        // Erasing waits until the walk is over, since doing it earlier would shift the hooks still
        // to run.
        std::erase_if(table.hooks, [](const Hook& hook) { return hook.removed; });
        table.removed = false;
    }
}

// ---------------------------------------------------------------------------------------------
// Free functions of GameObject.h

GameObject* Engine::State::CloneTree(const GameObject& original, Transform* parent) {
    // The copy is made as part of the scene even when the original is a template. Its active flag
    // in the hierarchy is provisional until InstantiateAt calls RefreshActive, so the caller must
    // have waking deferred or components would wake in a half-built tree.
    GameObject* copy = NewObject(original.name, true);
    copy->tag = original.tag;
    copy->layer = original.layer;
    copy->activeSelf_ = original.activeSelf_;
    Transform& t = copy->transform();
    if (CopyRedirect* redirect = CopyRedirect::active()) {
        // The object and its transform are paired separately, since a handle may point at either.
        redirect->Pair(original, *copy);
        redirect->Pair(original.transform(), t);
    }
    t.SetLocalPosition(original.transform().localPosition());
    t.SetLocalRotation(original.transform().localRotation());
    t.SetLocalScale(original.transform().localScale());
    if (parent) t.SetParent(parent, false);
    for (const auto& component : original.components_) {
        if (component->doomed_) continue;
        if (!component->clone_) {
            Debug::LogWarning("Instantiate '{}': a component that cannot be copied was left out",
                              original.name);
            continue;
        }
        const Component& source = *component;
        Component* made =
            Attach(*copy, component->clone_(source), typeid(source), component->clone_);
        // Takes the original's order over the table's, in case the table changed after the
        // original was made. Nothing has been sorted yet, so the number can still be replaced.
        made->executionOrder_ = component->executionOrder_;
        if (CopyRedirect* redirect = CopyRedirect::active()) redirect->Pair(source, *made);
    }
    for (Transform* child : original.transform_.children_)
        if (!child->gameObject().doomed_) CloneTree(child->gameObject(), &t);
    return copy;
}

namespace {

GameObject* InstantiateAt(const GameObject* original, Transform* parent, const Vector3* position,
                          const Quaternion* rotation) {
    Engine* engine = original ? &original->engine() : nullptr;
    if (!engine) return nullptr;
    Engine::State& s = engine->state();
    // Both the deferral and the redirect must be in place before the first component is copied:
    // one holds back Awake, the other collects the copied handles.
    s.BeginDeferWake();
    CopyRedirect redirect;
    GameObject* copy = s.CloneTree(*original, nullptr);
    // Every part exists now: handles into the template can be turned to their counterparts.
    redirect.Apply();
    // Attached last, so a copy placed inside its own original is not copied again.
    if (parent) copy->transform().SetParent(parent, false);
    // Applied after parenting. A null position or rotation leaves the copied local value as it is.
    if (position) copy->transform().SetPosition(*position);
    if (rotation) copy->transform().SetRotation(*rotation);
    // Settles which parts are active while waking is still deferred. EndDeferWake then wakes the
    // active ones, so Awake has run by the time the copy is returned, unless an outer deferral is
    // still open.
    s.RefreshActive(*copy);
    s.EndDeferWake();
    return copy;
}

}  // namespace

GameObject* Instantiate(const GameObject* original) {
    return InstantiateAt(original, nullptr, nullptr, nullptr);
}

GameObject* Instantiate(const GameObject* original, const Vector3& position,
                        const Quaternion& rotation) {
    return InstantiateAt(original, nullptr, &position, &rotation);
}

// The copy keeps the original's local position, rotation and scale, now relative to the new
// parent.
GameObject* Instantiate(const GameObject* original, Transform* parent) {
    return InstantiateAt(original, parent, nullptr, nullptr);
}

void Destroy(GameObject* object, float delaySeconds) {
    if (object) object->engine().state().QueueDestroy(*object, delaySeconds);
}

// The component must already belong to an object, because the engine is reached through it. Null
// is ignored.
void Destroy(Component* component, float delaySeconds) {
    if (component) component->gameObject().engine().state().QueueDestroy(*component, delaySeconds);
}

// The mark goes on the root because a scene change tests only roots. Marking one child therefore
// keeps its whole tree, siblings included.
void DontDestroyOnLoad(GameObject* object) {
    if (object)
        object->engine().state().MarkDontDestroyOnLoad(object->transform().root().gameObject());
}

}  // namespace longshot
