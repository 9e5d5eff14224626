#pragma once
// A small scene that only these tests register, and a runner that drives it from a script with
// the engine stepped at 60 frames a second of simulated time (the real-time clock follows it, so
// waits and time-outs are exact and quick).
//
//   Canvas                      the whole screen
//     Menu
//       Title    Text "Longshot"; a widget that takes no pointer
//       Play     Button: sets pref "played" to 1 and shows Flash (which hides itself again)
//       Locked   Button, not interactable
//       Covered  Button under Modal, a later sibling button in the same place
//       Modal    Button
//     Flash      hidden; Text "Go!"; shown for a frame or two after Play
//     Status     hidden, shown at 0.5 s; its child Message says "Connecting\nplease wait",
//                then "Connected" at 1.0 s
//     Bar        Slider 0.5      Ring  Image filled 0.25      Fade  CanvasGroup alpha 0.75
//     Panel      no value of its own; child Inner: Slider 0.8
//     Reward     a plain Image (fill 1, not filled) and a CanvasGroup alpha 0.5
//     Banner     Text "Own"; child Sub: Text "Child"
//     Muted      a disabled Text "Off"; child Caption: Text "On"
//     Twin       child Left;  a second Twin after it, child Right: Text "R"
//     Dial       takes drags and adds up their deltas
//   Touches      records each frame's touch list
#include "app/automation/AutomationDriver.h"
#include "app/automation/ScriptSource.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"
#include "platform/input/Input.h"
#include "platform/log/Logging.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/DragHandler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace longshot::automation::test {

class DialControl : public Component, public DragHandler {
public:
    void OnBeginDrag(const PointerEventData& data) override {
        began = true;
        Add(data);
    }
    void OnDrag(const PointerEventData& data) override { Add(data); }
    void OnEndDrag(const PointerEventData& data) override {
        ended = true;
        total += data.delta;
    }
    bool began = false;
    bool ended = false;
    int events = 0;
    Vector2 total;

private:
    void Add(const PointerEventData& data) {
        ++events;
        total += data.delta;
    }
};

class TouchRecorder : public Component {
public:
    struct Seen {
        std::int64_t frame;
        Touch touch;
    };
    std::vector<Seen> seen;

protected:
    void Update() override {
        for (const Touch& touch : Input::touches()) seen.push_back({Time::frameCount(), touch});
    }
};

// Hides its object again in the frame after it was shown.
class FlashScreen : public Component {
protected:
    void OnEnable() override { shownFrames_ = 0; }
    void LateUpdate() override {
        if (++shownFrames_ > 1) gameObject().SetActive(false);
    }

private:
    int shownFrames_ = 0;
};

class StatusTimeline : public Component {
public:
    Ref<GameObject> status;
    Ref<Text> message;

protected:
    void Update() override {
        if (Time::time() >= 0.5f && status) status->SetActive(true);
        if (Time::time() >= 1.0f && message) message->text = "Connected";
    }
};

inline GameObject* Widget(const char* name, Transform* parent, Vector2 position = {0, 0},
                          Vector2 size = {100, 50}) {
    GameObject* object = GameObject::Create(name);
    if (parent) object->transform().SetParent(parent, false);
    object->AddComponent<RectTransform>()->Place({0, 0}, position, size);
    return object;
}

inline void BuildTestScene(Engine&) {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<RectTransform>()->Stretch();
    Transform* root = &canvas->transform();

    GameObject* menu = Widget("Menu", root, {0, 0}, {1280, 720});
    Widget("Title", &menu->transform(), {600, 650}, {200, 40})->AddComponent<Text>()->text =
        "Longshot";

    GameObject* flash = Widget("Flash", root, {0, 0}, {10, 10});
    flash->AddComponent<Text>()->text = "Go!";
    flash->AddComponent<FlashScreen>();
    flash->SetActive(false);

    auto* play = Widget("Play", &menu->transform(), {100, 100})->AddComponent<Button>();
    Ref<GameObject> flashHandle(flash);
    play->onClick = [flashHandle] {
        PlayerPrefs::SetInt("played", 1);
        if (flashHandle) flashHandle->SetActive(true);
    };
    Widget("Locked", &menu->transform(), {300, 100})->AddComponent<Button>()->interactable = false;
    Widget("Covered", &menu->transform(), {100, 400})->AddComponent<Button>();
    Widget("Modal", &menu->transform(), {100, 400})->AddComponent<Button>();

    GameObject* status = Widget("Status", root, {400, 300}, {400, 200});
    Text* message = Widget("Message", &status->transform())->AddComponent<Text>();
    message->text = "Connecting\nplease wait";
    status->SetActive(false);
    auto* timeline = canvas->AddComponent<StatusTimeline>();
    timeline->status = status;
    timeline->message = message;

    Widget("Bar", root, {0, 600})->AddComponent<Slider>()->value = 0.5f;
    auto* ring = Widget("Ring", root, {200, 600})->AddComponent<Image>();
    ring->type = ImageType::Filled;
    ring->fillAmount = 0.25f;
    Widget("Fade", root, {400, 600})->AddComponent<CanvasGroup>()->alpha = 0.75f;
    GameObject* reward = Widget("Reward", root, {800, 600});
    reward->AddComponent<Image>();
    reward->AddComponent<CanvasGroup>()->alpha = 0.5f;
    GameObject* panel = Widget("Panel", root, {600, 600});
    Widget("Inner", &panel->transform())->AddComponent<Slider>()->value = 0.8f;
    GameObject* banner = Widget("Banner", root, {0, 500});
    banner->AddComponent<Text>()->text = "Own";
    Widget("Sub", &banner->transform())->AddComponent<Text>()->text = "Child";
    GameObject* muted = Widget("Muted", root, {200, 500});
    Text* off = muted->AddComponent<Text>();
    off->text = "Off";
    off->SetEnabled(false);
    Widget("Caption", &muted->transform())->AddComponent<Text>()->text = "On";
    Widget("Left", &Widget("Twin", root, {0, 200})->transform());
    Widget("Right", &Widget("Twin", root, {0, 200})->transform())->AddComponent<Text>()->text = "R";
    Widget("Dial", root, {900, 300}, {200, 200})->AddComponent<DialControl>();

    GameObject::Create("Touches")->AddComponent<TouchRecorder>();
}

struct ScriptRun {
    int status = -1;
    std::string out;
    std::string err;
};

class DriverTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    DriverTest() {
        Logging::SetConsole(false);
        PlayerPrefs::Open(dataDir.path());
        NewScene();
    }

    // A fresh engine whose first frame loads the scene.
    void NewScene() {
        engine_.reset();
        engine_ = std::make_unique<Engine>();
        Engine& e = *engine_;
        e.SetRealtimeClock([&e] { return e.time(); });
        e.SetResolution(1280, 720, false);
        e.RegisterScene("Test", BuildTestScene);
        e.LoadScene("Test");
    }
    Engine& engine() { return *engine_; }

    ~DriverTest() override { PlayerPrefs::Close(); }

    // Runs the script against the scene from its first frame, as the app does: a malformed
    // script never starts.
    ScriptRun Run(std::string_view script, int maxFrames = 60 * 60,
                  std::size_t seenLimit = SeenLog::kMaxEntries) {
        auto parsed = ParseScript(script);
        if (auto* error = std::get_if<ScriptError>(&parsed))
            return {kMalformedScript, "", error->message};
        auto source =
            std::make_unique<ParsedScript>(std::get<std::vector<ScriptCommand>>(std::move(parsed)));
        return Drive(std::move(source), maxFrames, seenLimit);
    }

    ScriptRun Drive(std::unique_ptr<ScriptSource> source, int maxFrames,
                    std::size_t seenLimit = SeenLog::kMaxEntries) {
        std::ostringstream out, err;
        ScriptRun run;
        {
            AutomationDriver driver(engine(), std::move(source), out, err, seenLimit);
            for (int frame = 0; frame < maxFrames && !engine().isQuitting(); ++frame)
                engine().Step(kFrame);
            run.status = driver.Finish();
        }
        run.out = out.str();
        run.err = err.str();
        return run;
    }

    template <class T>
    T* Find(const char* name) {
        GameObject* object = engine().Find(name);
        return object ? object->GetComponent<T>() : nullptr;
    }

    longshot::test::TempDir dataDir;

private:
    std::unique_ptr<Engine> engine_;
};

}  // namespace longshot::automation::test
