#pragma once
// The engine: owns every GameObject (and through them every component and routine) and runs the
// frames. One engine is current at a time, the newest one alive; the statics of GameObject, Time,
// Screen, Application and SceneManager act on it. Tests make an engine of their own per test.
// Main thread only. Including this header gives the whole engine API.
#include "platform/engine/Application.h"
#include "platform/engine/Component.h"
#include "platform/engine/FramePoint.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

namespace longshot {

class Engine {
public:
    Engine();
    // Quits if nobody did (OnApplicationQuit, quit callbacks), then destroys every object.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The current engine, or null when there is none.
    static Engine* current();

    // Runs one frame (order in FramePoint.h) that lasts deltaSeconds of game time. Does nothing
    // once the application has quit.
    void Step(float deltaSeconds);
    // Steps frames at framesPerSecond of real time until the application quits or, when
    // seconds > 0, until that much real time has passed.
    void RunRealtime(double seconds, int framesPerSecond = 60);
    // Runs a requested or pending quit now instead of at the end of a frame (called inside a
    // frame, at that frame's end).
    void Shutdown();

    // The execution order table. Set the whole table before components of those types exist.
    void SetExecutionOrder(std::type_index type, int order);
    template <class T>
    void SetExecutionOrder(int order) {
        SetExecutionOrder(typeid(T), order);
    }
    int ExecutionOrderOf(std::type_index type) const;

    // Frame hooks; a hook may be removed from inside itself.
    using HookId = std::uint64_t;
    HookId AddHook(FramePoint point, std::function<void()> hook);
    void RemoveHook(HookId id);

    // Objects
    // A new active object, a root unless a parent is given (its place then relative to it).
    GameObject* CreateGameObject(std::string name, Transform* parent = nullptr);
    // An object outside every scene for Instantiate to copy: never active in the hierarchy (not
    // found, never woken or updated) while its own active flag is what copies get. Destroyed
    // with the scene like any other object unless marked DontDestroyOnLoad.
    GameObject* CreateTemplate(std::string name);
    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    // Every object in creation order, inactive, template and doomed ones included. Do not create
    // objects while walking it; FindObjectsOfType gives a copy.
    const std::vector<std::unique_ptr<GameObject>>& objects() const;
    // Components of type T on objects active in the hierarchy (or on all objects), in creation
    // order of their objects.
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const;

    // One T per engine (a physics world, an input queue), made on first use by T(Engine&) or
    // else T() and destroyed with the engine after every object, so components can still reach
    // it from OnDisable and OnDestroy.
    template <class T>
    T& Service();

    // Scenes (SceneManager.h forwards here)
    void RegisterScene(std::string name, SceneBuilder builder);
    void LoadScene(std::string_view name);
    const std::string& activeSceneName() const;

    // Time (Time.h forwards here)
    float deltaTime() const;
    float smoothDeltaTime() const;
    double time() const;
    std::int64_t frameCount() const;
    double realtimeSinceStartup() const;
    // For a replay: the clock as the recorded run's stood after its frame `frame`, so the
    // frames stepped from here add the recorded lengths to the same sums.
    void ResumeClock(std::int64_t frame, double time, float smoothDeltaTime);
    // Replaces the wall clock, for tests: seconds since start-up.
    void SetRealtimeClock(std::function<double()> clock);

    // Screen and application (Screen.h and Application.h forward here)
    int screenWidth() const;
    int screenHeight() const;
    bool fullScreen() const;
    void SetResolution(int width, int height, bool fullScreen);
    int displayWidth() const;
    int displayHeight() const;
    // The window reports its drawable here; nothing calls it headless.
    void SetDisplaySize(int width, int height);
    const std::string& version() const;
    void SetVersion(std::string version);
    SystemLanguage systemLanguage() const;
    void SetSystemLanguage(SystemLanguage language);
    bool OpenURL(std::string_view url);
    void SetURLOpener(std::function<bool(std::string_view)> opener);
    void Quit();
    void AddQuitCallback(std::function<void()> callback);
    bool isQuitting() const;

    // The engine's inner workings, opaque outside Engine.cpp.
    struct State;
    State& state() { return *state_; }

private:
    std::shared_ptr<void>& ServiceSlot(std::type_index type);

    std::unique_ptr<State> state_;
};

template <class T>
T& Engine::Service() {
    std::shared_ptr<void>& slot = ServiceSlot(typeid(T));
    if (!slot) {
        if constexpr (std::is_constructible_v<T, Engine&>) {
            slot = std::make_shared<T>(*this);
        } else {
            slot = std::make_shared<T>();
        }
    }
    return *static_cast<T*>(slot.get());
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType(bool includeInactive) const {
    std::vector<T*> found;
    for (const auto& object : objects()) {
        if (object->isBeingDestroyed() || (!includeInactive && !object->activeInHierarchy()))
            continue;
        auto own = object->GetComponents<T>();
        found.insert(found.end(), own.begin(), own.end());
    }
    return found;
}

}  // namespace longshot
