/*
 * Keeps a battle's recording in step with the engine's frames. A match-found record closes any
 * recording still open, settles the seed and, if recording is on, opens a new file with its
 * header. From then on network records, requests and scripted presses are encoded into items_ in
 * the order they come, while touches and keys wait in frame_ or next_ for the fold that will take
 * them. FrameEnd writes the frame, then its items, and moves the waiting input up. Leaving the
 * battle scene, another match found or destruction ends the recording.
 */
#include "app/recording/BattleRecorder.h"

#include <algorithm>
#include <climits>
#include <random>
#include <system_error>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WireCatalogue.h"
#include "app/recording/ObjectPath.h"
#include "app/recording/RecordingsFolder.h"
#include "battle/BattleSettings.h"
#include "menu/content/GameType.h"
#include "network/NetworkControl.h"
#include "network/NetworkTap.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"
#include "platform/log/Log.h"

namespace longshot::recording {

namespace {

// Used both to name the level in the header and to recognise the battle scene when it unloads, so
// the two stay in agreement.
constexpr std::string_view kBattleScenePrefix = "Level_";

std::uint32_t FreshSeed() {
    // Any positive int: the setting's range, so a seed read from a recording can be given back
    // as battle-seed.
    std::random_device device;
    // Starts at 1 because 0 in configuredSeed means that no seed was set; ends at INT_MAX so
    // Start's cast to int keeps the value.
    return std::uniform_int_distribution<std::uint32_t>(1, INT_MAX)(device);
}

}  // namespace

BattleRecorder::BattleRecorder(Engine& engine, BattleRecorderOptions options)
    : engine_(engine), options_(std::move(options)) {
    engine_.Service<NetworkTap>().taken = [this](const WakeFrameBuffer& frame) { Taken(frame); };
    TouchInput::Of(engine_).pushed = [this](const TouchEvent& touch) { Pushed(touch); };
    KeyInput::Of(engine_).pushed = [this](Key key) { Pushed(key); };
    // InputFrame compares this mark with the current frame to tell whether the frame's fold has
    // already run.
    hooks_.push_back(engine_.AddHook(FramePoint::InputFold,
                                     [this] { foldedFrame_ = engine_.frameCount(); }));
    hooks_.push_back(engine_.AddHook(FramePoint::SceneUnload, [this] { SceneUnload(); }));
    hooks_.push_back(engine_.AddHook(FramePoint::FrameEnd, [this] { FrameEnd(); }));
}

// The callbacks and hooks capture `this`, so all are taken back before the members they use are
// destroyed.
BattleRecorder::~BattleRecorder() {
    Stop();
    for (Engine::HookId hook : hooks_) engine_.RemoveHook(hook);
    engine_.Service<NetworkTap>().taken = nullptr;
    TouchInput::Of(engine_).pushed = nullptr;
    KeyInput::Of(engine_).pushed = nullptr;
}

void BattleRecorder::Taken(const WakeFrameBuffer& frame) {
    // The match found goes into the header, not among the items.
    if (frame[wire::kCode.at] == wake_code::kMatchFound) {
        Start(frame);
        return;
    }
    if (!writer_.open()) return;
    ByteWriter out(items_);
    WriteRecord(frame, out);
}

void BattleRecorder::Start(const WakeFrameBuffer& matchFound) {
    Stop();
    // Before the battle scene is built (next frame), where both generators read it.
    BattleSettings& battle = engine_.Service<BattleSettings>();
    // Set ahead of the record check, so a battle that is not recorded still gets its seed.
    battle.seed = options_.configuredSeed != 0 ? options_.configuredSeed
                                               : static_cast<int>(FreshSeed());
    if (!options_.record) return;

    RecordingHeader header;
    header.gameVersion = engine_.version();
    header.seed = static_cast<std::uint32_t>(battle.seed);
    NetworkControl* network = NetworkControl::_instance.get();
    header.gameType = network ? network->numberReqGameMode : 0;
    // A range of 2 gives "Level_02".
    header.level = std::string(kBattleScenePrefix) + "0" + std::to_string(RangeOr(header.gameType, 0));
    // This frame has not ended yet, so these are the values FrameEnd kept from the one before.
    header.clockFrame = lastFrame_;
    header.clockTime = lastTime_;
    header.clockSmoothDelta = lastSmoothDelta_;
    header.screenWidth = engine_.screenWidth();
    header.screenHeight = engine_.screenHeight();
    header.displayWidth = engine_.displayWidth();
    header.displayHeight = engine_.displayHeight();
    header.matchFound.assign(matchFound.begin(), matchFound.end());
    header.context = CaptureBattleContext(engine_);

    const std::filesystem::path dir = RecordingsDir(options_.dataDir);
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    const std::filesystem::path file = NewRecordingPath(dir);
    std::string error;
    if (ec || !writer_.Open(file, error)) {
        Debug::LogWarning("Recording: {} cannot be made ({}); the battle is not recorded",
                          file.string(), ec ? ec.message() : error);
        return;
    }
    // Reached only once the new file is open, so a failed start leaves the older recordings alone.
    KeepMostRecent(dir, kRecordingsKept);
    ByteWriter out(writer_.buffer());
    WriteHeader(header, out);
    Debug::Log("Recording: the battle goes to {}", file.string());

    startFrame_ = engine_.frameCount();
    // Makes the match found's own frame the next to be written, which InputFrame relies on.
    writtenFrame_ = startFrame_ - 1;
    frame_.Clear();
    items_.clear();
    next_.Clear();
    if (NetworkControl::client) {
        // Ticks run before the recording are left out of the first frame's count.
        ticksSeen_ = NetworkControl::client->ticksRun.load(std::memory_order_relaxed);
        NetworkControl::client->requestBuilt = [this](std::span<const std::uint8_t> request) {
            RequestBuilt(request);
        };
    }
}

// Does nothing with no file open, so callers need not check. Items and input of a frame that has
// not reached FrameEnd are not written: started in frame 100 and stopped during frame 160, the
// file holds 100 to 159, 60 frames.
void BattleRecorder::Stop() {
    if (!writer_.open()) return;
    if (NetworkControl::client) NetworkControl::client->requestBuilt = nullptr;
    ByteWriter out(writer_.buffer());
    WriteEnd(out);
    writer_.Close();
    Debug::Log("Recording: {} frames of the battle kept in {}", engine_.frameCount() - startFrame_,
               writer_.path().string());
}

RecordedFrame& BattleRecorder::InputFrame() {
    // Queued before this frame's fold: folded in this frame; after it, in the next. Hooks at
    // the frame's end may queue input after this frame was written (the automation driver's).
    const std::int64_t fold = engine_.frameCount() + (foldedFrame_ == engine_.frameCount() ? 1 : 0);
    // With frame 99 written, input queued in frame 100 before the fold goes to frame_ (100 is not
    // above 100), after it to next_ (101 is). Once 100 is written, late input folds in 101 and
    // goes to frame_, which by then stands for 101.
    return fold > writtenFrame_ + 1 ? next_ : frame_;
}

void BattleRecorder::Pushed(const TouchEvent& touch) {
    if (writer_.open()) InputFrame().touches.push_back(touch);
}

void BattleRecorder::Pushed(Key key) {
    if (writer_.open()) InputFrame().keys.push_back(key);
}

// Kept as the button's path, since a pointer would mean nothing in a replay.
void BattleRecorder::ScriptedPress(const GameObject& button) {
    if (!writer_.open()) return;
    ByteWriter out(items_);
    WritePress(ObjectPath(button), out);
}

void BattleRecorder::RequestBuilt(std::span<const std::uint8_t> request) {
    // The match found's frame still runs the menu: what it sends is no part of the battle.
    if (!writer_.open() || engine_.frameCount() == startFrame_) return;
    ByteWriter out(items_);
    WriteRequest(request, out);
}

void BattleRecorder::SceneUnload() {
    // The battle scene is leaving: the frame that asked for that was the battle's last, and
    // this one already belongs to the menu.
    if (!writer_.open()) return;
    // The menu's unload on the way into the battle comes with the recording already open; the
    // prefix keeps it from ending there.
    if (engine_.activeSceneName().starts_with(kBattleScenePrefix)) Stop();
}

void BattleRecorder::FrameEnd() {
    if (writer_.open()) {
        frame_.delta = engine_.deltaTime();
        if (NetworkControl::client) {
            const std::uint32_t ticks = NetworkControl::client->ticksRun.load(std::memory_order_relaxed);
            // The unsigned difference stays right when the counter wraps; the cap makes it fit the
            // one byte a frame has for it.
            frame_.ticks = static_cast<std::uint8_t>(std::min<std::uint32_t>(ticks - ticksSeen_, 255));
            ticksSeen_ = ticks;
        }
        ByteWriter out(writer_.buffer());
        WriteFrame(frame_, out);
        writer_.buffer().insert(writer_.buffer().end(), items_.begin(), items_.end());
        items_.clear();
        writer_.FrameEnd(frame_.delta);
        // Only the input is kept in the model; the other items went to items_.
        frame_.touches.clear();
        frame_.keys.clear();
        // frame_ takes the input meant for the coming fold, and next_ gets the emptied vectors
        // with their capacity.
        std::swap(frame_.touches, next_.touches);
        std::swap(frame_.keys, next_.keys);
        writtenFrame_ = engine_.frameCount();
    }
    // Kept up with no recording open too, because the next one to start needs them for its header.
    lastFrame_ = engine_.frameCount();
    lastTime_ = engine_.time();
    lastSmoothDelta_ = engine_.smoothDeltaTime();
}

}  // namespace longshot::recording
