/*
 * Steps a recorded battle through an engine again, substituting the recorded data for the server
 * and the player. Prepare sets up the offline client, parses the match found and installs the
 * callbacks, and must succeed before the caller steps the first frame. From then on the hooks and
 * the tap's feed pull the running frame's input, presses and records out of the recording, all
 * indexed by RunningFrame. Requests the battle builds come back through RequestBuilt, and FrameEnd
 * closes the frame and advances next_, which done() and NextDelta read. The last snapshot and the
 * shots gathered on the way are what PrintSummary prints.
 */
#include "app/recording/ReplayPlayer.h"

#include <algorithm>
#include <fmt/format.h>
#include <fmt/ranges.h>
#include <ostream>

#include "ClientLibrary/CommandCodes.h"
#include "ClientLibrary/WAKECmd.h"
#include "ClientLibrary/WireCatalogue.h"
#include "battle/BattleSettings.h"
#include "network/NetworkControl.h"
#include "network/NetworkTap.h"
#include "app/recording/ObjectPath.h"
#include "platform/log/Log.h"
#include "platform/ui/Button.h"
#include "network/SnapshotRecord.h"
#include "platform/input/KeyInput.h"
#include "platform/input/TouchInput.h"

namespace longshot::recording {

namespace {

// The client takes frames of one fixed size: shorter input is followed by zeros, longer input is
// cut at the frame's end.
WakeFrameBuffer Padded(std::span<const std::uint8_t> bytes) {
    WakeFrameBuffer frame{};
    std::copy_n(bytes.begin(), std::min(bytes.size(), frame.size()), frame.begin());
    return frame;
}

// The catalogue's positions count from the code; a request has the address 0 before it.
wire::Reader RequestFields(std::span<const std::uint8_t> request) {
    // subspan(1) on an empty span is undefined, so an empty request is passed on as it is.
    // Otherwise catalogue position 0 reads request[1].
    return wire::Reader(request.empty() ? request : request.subspan(1));
}

// Byte 0 is the address and byte 1 the code, so a request of one byte has no code to look up and
// counts as empty too. The direction must match as well as the code.
std::string_view MessageName(std::span<const std::uint8_t> request) {
    if (request.size() < 2) return "an empty request";
    for (const wire::Message& message : wire::kMessages)
        if (message.code == request[1] && message.direction == wire::Direction::ToServer)
            return message.name;
    return "an unknown request";
}

}  // namespace

std::string DescribeRequest(std::span<const std::uint8_t> request) {
    // The format applies to each byte, so the bytes 0, 10 and 255 print as [00 0a ff].
    return fmt::format("{} [{:02x}]", MessageName(request), fmt::join(request, " "));
}

ReplayPlayer::ReplayPlayer(Engine& engine, Recording recording, bool check)
    : engine_(engine), recording_(std::move(recording)), check_(check) {}

// The hooks and both callbacks capture this, so they must go before the player does. The engine
// must therefore outlive the player, while the client may be missing.
ReplayPlayer::~ReplayPlayer() {
    for (Engine::HookId hook : hooks_) engine_.RemoveHook(hook);
    NetworkTap& tap = engine_.Service<NetworkTap>();
    tap.feed = nullptr;
    if (NetworkControl::client) NetworkControl::client->requestBuilt = nullptr;
}

bool ReplayPlayer::Prepare(std::string& error) {
    const RecordingHeader& header = recording_.header;
    NetworkTap& tap = engine_.Service<NetworkTap>();
    tap.offline = true;
    tap.feed = [this] { Feed(); };
    // ApplyBattleSeed takes 0 as no seed, so only a nonzero one fixes the generators.
    engine_.Service<BattleSettings>().seed = static_cast<int>(header.seed);
    if (header.screenWidth > 0 && header.screenHeight > 0)
        engine_.SetResolution(header.screenWidth, header.screenHeight, false);
    if (header.displayWidth > 0 && header.displayHeight > 0)
        engine_.SetDisplaySize(header.displayWidth, header.displayHeight);

    // "Network" as the menu leaves it for a battle, its client offline; then what the menu had
    // settled: the balances, the settings and the content.
    GameObject* object = GameObject::Create("Network");
    NetworkControl* network = object->AddComponent<NetworkControl>();
    DontDestroyOnLoad(object);
    network->numberReqGameMode = header.gameType;
    if (!InstallBattleContext(engine_, header.context, error)) return false;
    Client& client = *NetworkControl::client;
    // Signed in, searching: the match found is taken as the parser took it live.
    client.flAuthDone.store(true);
    // Starting from 1 means that a status of 2 below can only come from the parse.
    client.status.store(1);
    WAKECmd().WAKEParse(Padded(header.matchFound), client);
    if (client.status.load() != 2) {
        error = "its match found does not start a battle";
        return false;
    }
    names_ = client.userName;
    // Installed after the parse, so requests built while parsing are not reported here.
    client.requestBuilt = [this](std::span<const std::uint8_t> request) { RequestBuilt(request); };

    engine_.ResumeClock(header.clockFrame, header.clockTime, header.clockSmoothDelta);
    // With a clockFrame of 500, startFrame_ is 501: engine frame 501 is recording frame 0 and
    // engine frame 503 is frame 2.
    startFrame_ = header.clockFrame + 1;
    hooks_.push_back(engine_.AddHook(FramePoint::InputPump, [this] { PushInput(); }));
    hooks_.push_back(engine_.AddHook(FramePoint::BeforeUpdate, [this] { Press(); }));
    hooks_.push_back(engine_.AddHook(FramePoint::FrameEnd, [this] { FrameEnd(); }));
    return true;
}

float ReplayPlayer::NextDelta() const {
    return next_ < recording_.frames.size() ? recording_.frames[next_].delta : 0.0f;
}

// Negative until the engine reaches startFrame_; the callers check for that and for running past
// the last frame before they index.
std::int64_t ReplayPlayer::RunningFrame() const { return engine_.frameCount() - startFrame_; }

void ReplayPlayer::PushInput() {
    const std::int64_t frame = RunningFrame();
    if (frame < 0 || static_cast<std::size_t>(frame) >= recording_.frames.size()) return;
    const RecordedFrame& recorded = recording_.frames[static_cast<std::size_t>(frame)];
    TouchInput& touches = TouchInput::Of(engine_);
    for (const TouchEvent& touch : recorded.touches) touches.Push(touch);
    KeyInput& keys = KeyInput::Of(engine_);
    for (Key key : recorded.keys) keys.Push(key);
}

// Paths are resolved one at a time, each after the presses before it have been made.
void ReplayPlayer::Press() {
    const std::int64_t frame = RunningFrame();
    if (frame < 0 || static_cast<std::size_t>(frame) >= recording_.frames.size()) return;
    for (const std::string& path : recording_.frames[static_cast<std::size_t>(frame)].presses) {
        GameObject* object = FindByPath(engine_, path);
        Button* button = object ? object->GetComponent<Button>() : nullptr;
        // A button the replay does not show is a difference, but the one --check names is
        // what the battle then does not send.
        if (button)
            button->Press();
        else
            Debug::LogWarning("Replay: frame {}: the recording pressed {}, which is not shown", frame, path);
    }
}

void ReplayPlayer::Feed() {
    const std::int64_t frame = RunningFrame();
    if (frame < 0 || static_cast<std::size_t>(frame) >= recording_.frames.size()) return;
    Client* client = NetworkControl::client.get();
    if (!client) return;
    // Records go in by their recorded order. A snapshot's bytes are kept unpadded, each replacing
    // the one before, so the last one fed makes the final table.
    for (const RecordedBytes& record : recording_.frames[static_cast<std::size_t>(frame)].records) {
        if (!record.bytes.empty() && record.bytes[wire::kCode.at] == wake_code::kSnapshot)
            lastSnapshot_ = record.bytes;
        client->OnReceiveGameData(Padded(record.bytes));
    }
}

// Only the first difference is kept, since later ones may just follow from it. Setting it turns
// done() true, but the current frame still runs to its end.
void ReplayPlayer::Differ(std::int64_t frame, std::string what) {
    if (!difference_) difference_ = fmt::format("frame {}: {}", frame, what);
}

void ReplayPlayer::RequestBuilt(std::span<const std::uint8_t> request) {
    const std::int64_t frame = RunningFrame();
    if (frame <= 0) return;  // the match found's frame is the menu's (not recorded)
    // Shots are collected before the check_ test, so the summary has them without checking too.
    // The size test also lets PrintSummary read request[1] unguarded.
    if (!request.empty() && request.size() > 1 &&
        (request[1] == wake_code::kFire || request[1] == wake_code::kFireMiss)) {
        shots_.push_back({frame, {request.begin(), request.end()}});
    }
    if (!check_ || static_cast<std::size_t>(frame) >= recording_.frames.size()) return;
    const auto& recorded = recording_.frames[static_cast<std::size_t>(frame)].requests;
    if (requestsMatched_ >= recorded.size()) {
        Differ(frame, "the replay built " + DescribeRequest(request) +
                          ", the recording sent nothing more in this frame");
        return;
    }
    // Requests are paired by order within the frame. The count advances even on a mismatch, so
    // FrameEnd does not report the same request as missing.
    const std::vector<std::uint8_t>& expected = recorded[requestsMatched_++].bytes;
    // Lengths count too: a request that is only the beginning of the recorded one differs.
    if (!std::equal(request.begin(), request.end(), expected.begin(), expected.end()))
        Differ(frame, "the replay built " + DescribeRequest(request) + ", the recording sent " +
                          DescribeRequest(expected));
}

void ReplayPlayer::FrameEnd() {
    const std::int64_t frame = RunningFrame();
    if (frame < 0 || static_cast<std::size_t>(frame) >= recording_.frames.size()) return;
    const RecordedFrame& recorded = recording_.frames[static_cast<std::size_t>(frame)];
    // With three requests recorded and two matched, recorded.requests[2] is the first one missing
    // and is the one named.
    if (check_ && frame > 0 && requestsMatched_ < recorded.requests.size())
        Differ(frame, "the recording sent " + DescribeRequest(recorded.requests[requestsMatched_].bytes) +
                          ", the replay did not build it");
    requestsMatched_ = 0;
    // The send tick ran on its timer live; here it runs where its runs ended.
    if (Client* client = NetworkControl::client.get())
        for (int k = 0; k < recorded.ticks; ++k) client->Tick();
    next_ = static_cast<std::size_t>(frame) + 1;
}

void ReplayPlayer::PrintSummary(std::ostream& out) const {
    auto name = [this](int slot) -> std::string {
        // A slot without a name prints blank; for the others c_str() stops at the first zero byte.
        const auto it = names_.find(slot);
        // The names are kept as sent, zero padding included.
        return it == names_.end() ? std::string() : it->second.c_str();
    };
    out << fmt::format("Replay: {} of {} frames, {}{}\n", next_, recording_.frames.size(),
                       recording_.header.level, recording_.whole ? "" : " (the recording was cut)");
    out << "Final table:\n";
    if (lastSnapshot_.empty()) {
        out << "  (no snapshot)\n";
    } else {
        const SnapshotRecord table = SnapshotRecord::Read(Padded(lastSnapshot_));
        std::vector<SnapshotPlayerBlock> blocks(table.blocks().begin(), table.blocks().end());
        // Highest score first, ties in snapshot order: slots 1, 2 and 3 with scores 10, 30 and 10
        // print as 2, 1, 3.
        std::stable_sort(blocks.begin(), blocks.end(),
                         [](const auto& a, const auto& b) { return a.score > b.score; });
        for (const SnapshotPlayerBlock& block : blocks)
            out << fmt::format("  slot {} {:<16} score {:>4}  kills {:>2}  deaths {:>2}\n",
                               block.numberInRoom, name(block.numberInRoom), block.score,
                               block.kills, block.deaths);
    }
    int hits = 0, misses = 0;
    // RequestBuilt stores only kFire and kFireMiss, so whatever is not a hit is a miss.
    for (const Shot& shot : shots_) (shot.request[1] == wake_code::kFire ? hits : misses)++;
    out << fmt::format("Shots: {} hits, {} misses\n", hits, misses);
    for (const Shot& shot : shots_) {
        const wire::Reader fields = RequestFields(shot.request);
        if (shot.request[1] == wake_code::kFire) {
            // The area follows GUIControl::ResolveHit, which passes 0 for the head and 1 for the
            // body.
            out << fmt::format("  frame {}: hit on firing position {}, {}, damage {}\n", shot.frame,
                               fields.U(wire::fire::positionNumberTarget),
                               fields.U(wire::fire::areaHit) == 0 ? "head" : "body",
                               fields.U(wire::fire::damage));
        } else {
            out << fmt::format("  frame {}: miss, damage 0\n", shot.frame);
        }
    }
}

}  // namespace longshot::recording
