// What the trigger and the aim put on the wire, read at real game-server peers on 127.0.4.1 to .3:
// the Fire, FireMiss and client-event frames byte for byte, and the view angles of the state
// frames after a drag.
#include <cmath>
#include <optional>

#include "ClientLibrary/UdpPeer.h"
#include "DisplayScene.h"
#include "platform/input/Input.h"
#include "support/TestAddress.h"

namespace longshot::test {
namespace {

// ctest runs the cases at once: each has a game server address of its own.
constexpr const char* kFireServer = "127.0.4.1";
constexpr const char* kStateServer = "127.0.4.2";
constexpr const char* kMouseServer = "127.0.4.3";

// A position as the wire carries it: hundredths, sign-magnitude in 16 bits.
void PutPosition(Bytes& out, float value) {
    const int v = static_cast<int>(value * 100.0f);
    const int field = v < 0 ? (-v | 0x8000) : v;
    out.push_back(static_cast<std::uint8_t>(field >> 8));
    out.push_back(static_cast<std::uint8_t>(field));
}

class Wire : public DisplayScene {
protected:
    // One tick of the client: its datagram at the peer, as frames after the port prefix.
    // The game server at `address` and the client talking to it.
    void ServeAt(const char* address) {
        peer.emplace(TestAddress(address), kGameServerPort);
        ConnectGameServer(TestAddress(address));
    }

    std::vector<Bytes> Tick() {
        peer->Clear();
        NetworkControl::client->Tick();
        const auto datagram = peer->Next();
        if (!datagram) {
            ADD_FAILURE() << "no datagram reached the game server";
            return {};
        }
        return FramesOf(datagram->bytes, 2);
    }
    static const Bytes* FrameWithCode(const std::vector<Bytes>& frames, int code) {
        for (const auto& f : frames)
            if (f[0] == code) return &f;
        return nullptr;
    }

    std::optional<UdpPeer> peer;
};

TEST_F(Wire, FireFireMissAndClientEventFramesByteForByte) {
    Build([this] { weapon->damage = 40; });
    ServeAt(kFireServer);
    Transform& camera = GameObject::Find("Main Camera")->transform();
    // Looking up a little and to the left, so that every field has its sign and size.
    camera.SetRotation(Quaternion::Euler(349.996f, 330.004f, 0));
    const Vector3 forward = camera.forward();
    StandInLineOfFire(2, 0);
    level->soldiers[2]->transform().SetPosition(forward * 50.0f);
    engine.Step(kFrame);

    gui->Fire();
    auto frames = Tick();
    const Bytes* fire = FrameWithCode(frames, 3);
    ASSERT_NE(fire, nullptr);
    const Vector3 point = forward * 49.7f;  // where the ray enters the head (radius 0.3)
    Bytes expected{3, 20, 0, 0, 0, 1, /*target*/ 2, /*head*/ 0, /*koffRange*/ 100, /*damage*/ 40};
    PutPosition(expected, point.x);
    PutPosition(expected, point.y);
    PutPosition(expected, point.z);
    expected.insert(expected.end(), {0x88, 0xB7, 0x80, 0xE8, 0x00, 0x00});  // 349.99, 330.00, 0
    EXPECT_EQ(Hex(*fire), Hex(expected));
    EXPECT_GE(fire->at(10) & 0x80, 0x80) << "x is negative";

    // The last cartridge into the sky: a miss at (0, 0, 0), then the reload's event.
    level->soldiers[2]->transform().SetPosition({0, -100, 0});
    game->bulletLastNumber = 1;
    Frames(1.1f);
    gui->Fire();
    frames = Tick();
    const Bytes* miss = FrameWithCode(frames, 16);
    const Bytes* event = FrameWithCode(frames, 30);
    ASSERT_NE(miss, nullptr);
    ASSERT_NE(event, nullptr);
    EXPECT_EQ(Hex(*miss), Hex(Bytes{16, 16, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0x88, 0xB7, 0x80, 0xE8,
                                    0, 0}));
    EXPECT_EQ(Hex(*event), Hex(Bytes{30, 5, 0, 0, 0, 3, /*reload started*/ 0}));
}

TEST_F(Wire, StateFramesCarryTheAimAfterADrag) {
    engine.SetResolution(1280, 720, false);
    withTouch = true;
    Build([this] {
        weapon->sensitivity = 1;
        weapon->smoothTouchSpeed = 1;
    });
    ServeAt(kStateServer);
    game->inGameStatus = 1;
    touch->SetBaseOriginalRotationCamera();

    // A finger down on the left of the screen dragged 90 pixels right and 45 up: through the
    // scope (12 degrees) that turns the view 12 degrees right and 6 up.
    Input::Push({7, TouchPhase::Began, {100, 300}});
    engine.Step(kFrame);
    for (int step = 1; step <= 9; ++step) {
        Input::Push({7, TouchPhase::Moved, {100.0f + 10 * step, 300.0f + 5 * step}});
        engine.Step(kFrame);
    }
    Frames(0.2f);
    const Vector3 aim = Camera::main()->transform().eulerAngles();
    EXPECT_NEAR(aim.y, 12, 0.05f);
    EXPECT_NEAR(aim.x, 354, 0.05f);

    const auto state = Tick();
    const Bytes* frame = FrameWithCode(state, 2);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->size(), 7u);
    const int horizontal = (*frame)[2] << 8 | (*frame)[3];
    const int vertical = (*frame)[4] << 8 | (*frame)[5];
    EXPECT_EQ(horizontal, static_cast<int>(aim.y * 100));
    EXPECT_EQ(vertical, static_cast<int>(aim.x * 100));
    EXPECT_EQ((*frame)[6], 1) << "binoculars until the scope is taken";

    // The copy is made after the frame's updates: a turn since the last frame is not sent until
    // a frame has run; a rotation that is not a number never is.
    Camera::main()->transform().SetRotation(Quaternion::Euler(0, 90, 0));
    touch->SetBaseOriginalRotationCamera();
    const Bytes stale = *FrameWithCode(Tick(), 2);
    EXPECT_EQ(Hex(Bytes(stale.begin() + 2, stale.begin() + 6)),
              Hex(Bytes(frame->begin() + 2, frame->begin() + 6)));
    engine.Step(kFrame);
    const Bytes turned = *FrameWithCode(Tick(), 2);
    EXPECT_EQ(turned[2] << 8 | turned[3], 9000);
    gui->SetBinocularOff();
    const float nan = std::nanf("");
    Camera::main()->transform().SetRotation(Quaternion(nan, nan, nan, nan));
    game->inGameStatus = 0;  // the touch aiming leaves the camera as it is
    engine.Step(kFrame);
    const Bytes kept = *FrameWithCode(Tick(), 2);
    EXPECT_EQ(kept[2] << 8 | kept[3], 9000);
    EXPECT_EQ(kept[6], 0) << "the scope";
}

// The player's mouse factor turns the view further and nothing else: the state frame is the one a
// finger's drag to the same aim would send.
TEST_F(Wire, AMouseDragWithItsFactorSendsTheAngleItTurnedTo) {
    engine.SetResolution(1280, 720, false);
    withTouch = true;
    Build([this] {
        weapon->sensitivity = 1;
        weapon->smoothTouchSpeed = 1;
    });
    ServeAt(kMouseServer);
    game->inGameStatus = 1;
    touch->SetBaseOriginalRotationCamera();
    touch->mouseSensitivity = 2;

    // The right button, from over the button column, 45 pixels right: 2 x 45 x 12 / 90 = 12.
    Input::Push({kRightButtonFinger, TouchPhase::Began, {1100, 300}});
    engine.Step(kFrame);
    for (int step = 1; step <= 9; ++step) {
        Input::Push({kRightButtonFinger, TouchPhase::Moved, {1100.0f + 5 * step, 300}});
        engine.Step(kFrame);
    }
    Frames(0.2f);
    const Vector3 aim = Camera::main()->transform().eulerAngles();
    EXPECT_NEAR(aim.y, 12, 0.05f);

    const auto state = Tick();
    const Bytes* frame = FrameWithCode(state, 2);
    ASSERT_NE(frame, nullptr);
    ASSERT_EQ(frame->size(), 7u);
    EXPECT_EQ((*frame)[2] << 8 | (*frame)[3], static_cast<int>(aim.y * 100));
    EXPECT_EQ((*frame)[4] << 8 | (*frame)[5], static_cast<int>(aim.x * 100));
    EXPECT_EQ((*frame)[6], 1);
}

}  // namespace
}  // namespace longshot::test
