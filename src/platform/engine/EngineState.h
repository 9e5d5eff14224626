#pragma once
// Inside the engine: what Engine::State holds and the steps the frame is made of. Included only
// by the engine's own .cpp files.
#include "platform/engine/Engine.h"
#include "platform/engine/Ref.h"

#include <array>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

namespace longshot {

struct Engine::State {
    explicit State(Engine& engine);

    struct Hook {
        HookId id;
        // Apart from the table, so a hook that adds hooks (and so moves the table) runs on.
        std::unique_ptr<std::function<void()>> run;
        bool removed;
    };
    // One table a frame point: a point walks only its own hooks, and a frame pays nothing for
    // the hooks of points it does not reach (a scene unload's).
    struct HookTable {
        std::vector<Hook> hooks;
        bool removed = false;  // holds removed hooks, dropped once the running ones have run
    };
    static constexpr std::size_t kFramePoints = static_cast<std::size_t>(FramePoint::FrameEnd) + 1;
    template <class T>
    struct Delayed {
        Ref<T> target;
        float dueTime;  // game time, single precision like routine waits
    };
    struct RoutineEntry {
        RoutineId id;
        Component* owner;
        Routine::Handle handle;
        std::int64_t lastResumeFrame = -1;  // the first run at start-up is not a resume
        bool stopped = false;
        bool running = false;
    };

    Engine& engine;

    // Objects and components
    std::vector<std::unique_ptr<GameObject>> objects;  // creation order
    std::uint64_t nextSequence = 1;
    std::unordered_map<std::type_index, int> executionOrder;
    std::vector<Component*> ordered;        // attached components by (execution order, creation)
    std::vector<Component*> added;          // attached since the last merge into `ordered`
    std::vector<Component*> startQueue;     // awake, Start not yet run
    std::vector<Component*> awaitingAwake;  // created while waking was deferred
    int wakeDeferral = 0;                   // > 0 while a scene or a copy is being built

    // Destruction
    std::vector<Delayed<GameObject>> delayedObjects;
    std::vector<Delayed<Component>> delayedComponents;
    std::vector<GameObject*> doomedObjects;  // due at this frame's destroy step
    std::vector<Component*> doomedComponents;

    // Routines, in the order they were started
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    RoutineId nextRoutineId = 1;

    // Scenes
    std::map<std::string, SceneBuilder, std::less<>> scenes;
    std::optional<std::string> pendingScene;
    std::string activeScene;

    // Engine::Service; destroyed after the objects, newest first
    std::unordered_map<std::type_index, std::shared_ptr<void>> services;
    std::vector<std::type_index> serviceOrder;

    // Frame and time
    std::array<HookTable, kFramePoints> hooks;
    HookId nextHookId = 1;
    bool stepping = false;  // inside Step: a nested Step would break the walks over the tables
    std::int64_t frame = 0;
    float deltaTime = 0;
    float smoothDeltaTime = 0;
    double time = 0;
    std::function<double()> realtimeClock;

    // Screen and application
    int screenWidth = 1280;
    int screenHeight = 720;
    bool fullScreen = false;
    int displayWidth = 0;  // 0 x 0: no display reported
    int displayHeight = 0;
    std::string version = "0.0.0";
    SystemLanguage language = SystemLanguage::Unknown;  // the app sets it from the device seam
    std::function<bool(std::string_view)> urlOpener;
    std::vector<std::function<void()>> quitCallbacks;
    bool quitRequested = false;
    bool quitDone = false;

    static bool RunsBefore(const Component* a, const Component* b);

    GameObject* NewObject(std::string name, bool inScene);
    GameObject* CloneTree(const GameObject& original, Transform* parent);
    Component* Attach(GameObject& object, std::unique_ptr<Component> owned, std::type_index type,
                      std::unique_ptr<Component> (*clone)(const Component&));
    void SetActiveSelfQuietly(GameObject& object, bool active);
    void MarkDontDestroyOnLoad(GameObject& object);
    void Wake(Component* c);
    void BeginDeferWake();
    void EndDeferWake();
    void SetLive(Component* c, bool live);
    void RefreshActive(GameObject& top);
    void MergeAdded();
    void RunStarts();

    void Doom(GameObject& object);
    void QueueDestroy(GameObject& object, float delaySeconds);
    void QueueDestroy(Component& component, float delaySeconds);
    void RunDeferredDestroys();
    void DestroyObjects(const std::vector<GameObject*>& tops);
    void DestroyComponents(const std::vector<Component*>& components);
    void ForgetComponents(const std::unordered_set<const Component*>& dying);
    void ApplyPendingScene();
    void DestroyEverything();
    void RunQuit();
    void RunHooks(FramePoint point);

    RoutineId StartRoutine(Component& owner, Routine routine);
    void StopRoutine(Component& owner, RoutineId id);
    void StopRoutinesOf(const Component* owner);
    // Resumes the routines whose wait is over: the end-of-frame waits, or all the others.
    void ResumeRoutines(bool endOfFrame);
    void SweepRoutines();
};

}  // namespace longshot
