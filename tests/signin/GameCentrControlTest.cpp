/*
 * Drives the sign-in component inside a real Engine and checks its public fields and the frames
 * its answer puts into the client's reliable table. CreateNetwork builds the engine, the provider
 * and the "Network" object, RunFrames lets the provider's callback arrive, and ReliableFrames
 * shows what was queued for sending. NetworkControl::client and NetworkControl::_instance are
 * static and outlive a fixture's own members, so the client has to be reset between cases. A test
 * that needs another provider creates engine_ itself before it calls CreateNetwork.
 */
#include "signin/GameCentrControl.h"

#include "network/NetworkControl.h"
#include "platform/config/Config.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/log/Logging.h"
#include "platform/signin/DesktopSignIn.h"
#include "platform/ui/Text.h"
#include "signin/SignInSeam.h"
#include "support/TempDir.h"
#include "support/TestAddress.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using longshot::test::TestAddress;

namespace longshot {
namespace {

// No server is started here on this address, and the tests rely on the identity frame still
// waiting in the reliable table after the frames have run.
const std::string kSilentMaster = TestAddress("127.0.0.100");
constexpr int kFrames = 10;  // well past the provider's delay

DesktopSignInOptions Options(std::string code, std::string name, bool fail = false) {
    DesktopSignInOptions options;
    options.code = std::move(code);
    options.name = std::move(name);
    options.fail = fail;
    return options;
}

class GameCentrControlTest : public ::testing::Test {
protected:
    // The engine goes first, so whatever runs during its destruction still finds the static client
    // in place. A second call is harmless, as both pointers are then empty.
    void TearDown() override {
        engine_.reset();
        NetworkControl::client.reset();
    }

    // The object "Network" as the menu scene makes it, the provider installed unless `options`
    // is empty.
    GameCentrControl& CreateNetwork(std::optional<DesktopSignInOptions> options) {
        // Only the first call builds an engine. A later call adds another "Network" to the running
        // one and ignores `options`, and an engine made by the test keeps the provider it was
        // given.
        if (!engine_) {
            engine_ = std::make_unique<Engine>();
            engine_->Service<Config>().masterHost = kSilentMaster;
            if (options) {
                // `options` is a copy, so setting the directory leaves the caller's case table
                // unchanged.
                options->dataDir = dir_.path();
                engine_->Service<SignInSeam>().client =
                    std::make_unique<DesktopSignIn>(*options, *engine_);
            }
        }
        GameObject* network = GameObject::Create("Network");
        auto* signIn = network->AddComponent<GameCentrControl>();
        network->AddComponent<NetworkControl>();
        return *signIn;
    }

    // Time passes only through Step: the default 10 frames are about 0.17 s for the engine,
    // without any sleeping.
    void RunFrames(int frames = kFrames) {
        for (int i = 0; i < frames; ++i) engine_->Step(1.0f / 60);
    }

    // The frames waiting in the client's reliable table, as bytes.
    static std::vector<std::vector<std::uint8_t>> ReliableFrames() {
        std::vector<std::vector<std::uint8_t>> frames;
        // Held until every message is copied, so the caller examines a snapshot and not the live
        // table.
        std::lock_guard lock(NetworkControl::client->sendRUDPLock);
        for (const auto& [id, message] : NetworkControl::client->dictRUDP)
            frames.push_back(message.data);
        return frames;
    }

    // Searches the raw bytes, so the tests don't depend on where the frame places its fields. An
    // empty `text` would match any frame that has bytes.
    static bool Contains(const std::vector<std::uint8_t>& bytes, const std::string& text) {
        return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
    }

    test::TempDir dir_;
    std::unique_ptr<Engine> engine_;
};

TEST_F(GameCentrControlTest, SuccessSendsTheIdentityThroughTheNetworkControl) {
    GameCentrControl& signIn = CreateNetwork(Options("c0dec0de", "Sniper"));
    engine_->Step(1.0f / 60);
    EXPECT_EQ(signIn.statusAuth, 1);  // the answer comes on a later frame
    EXPECT_TRUE(ReliableFrames().empty());

    RunFrames();
    EXPECT_EQ(signIn.statusAuth, 4);
    EXPECT_EQ(signIn.textGooglePlay, "Login success");
    EXPECT_EQ(signIn.idTokenAuth, "c0dec0de");
    EXPECT_EQ(signIn.usernameGooglePlay, "Sniper");
    const auto frames = ReliableFrames();
    // Fatal on purpose: frames[0] below must exist.
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_TRUE(Contains(frames[0], "c0dec0de"));
    EXPECT_TRUE(Contains(frames[0], "Sniper"));
    // The controller keeps what was sent, for authenticating again after a reconnection.
    EXPECT_TRUE(NetworkControl::_instance->SendLastIdentityAgain());
    EXPECT_EQ(NetworkControl::_instance->GameCentrControl.get(), &signIn);
}

// A failing provider and a missing one must look the same from outside: status 3, the error label,
// empty identity fields and nothing to send again.
TEST_F(GameCentrControlTest, FailureShowsTheErrorPathAndSendsNothing) {
    const struct {
        const char* name;
        std::optional<DesktopSignInOptions> options;
    } cases[] = {
        {"the provider fails", Options("c0de", "N", true)},
        {"no provider installed", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameCentrControl& signIn = CreateNetwork(c.options);
        RunFrames();
        EXPECT_EQ(signIn.statusAuth, 3);
        EXPECT_EQ(signIn.textGooglePlay, "Error login");
        EXPECT_EQ(signIn.idTokenAuth, "");
        EXPECT_EQ(signIn.usernameGooglePlay, "");
        EXPECT_TRUE(ReliableFrames().empty());
        EXPECT_FALSE(NetworkControl::_instance->SendLastIdentityAgain());
        // Without this, CreateNetwork would find the first case's engine and the second case would
        // run with the failing provider still installed.
        TearDown();
    }
}

// A service that reports success but grants no server auth code, answering when told to.
class CodelessSignIn final : public SignInClient {
public:
    void Initialize(const SignInConfig&) override {}
    // Parks the callback, so the test decides when the answer comes and what it says.
    void SignIn(SignInCallback callback) override { pending = std::move(callback); }
    const SignInIdentity& localUser() const override { return user; }

    SignInCallback pending;
    SignInIdentity user{.serverAuthCode = "", .displayName = "Sniper", .email = "", .idToken = ""};
};

TEST_F(GameCentrControlTest, SuccessWithoutAnAuthCodeSendsNothingAndStaysAt2) {
    engine_ = std::make_unique<Engine>();
    engine_->Service<Config>().masterHost = kSilentMaster;
    auto codeless = std::make_unique<CodelessSignIn>();
    // Taken before the pointer is moved away. The object stays where it is, so the reference
    // remains usable while the seam owns the service.
    CodelessSignIn& service = *codeless;
    engine_->Service<SignInSeam>().client = std::move(codeless);
    GameCentrControl& signIn = CreateNetwork(std::nullopt);
    RunFrames(1);
    // One frame must be enough for the sign-in to be requested; without a callback there is
    // nothing to answer.
    ASSERT_TRUE(service.pending);
    service.pending(SignInResult{.success = true, .identity = service.user, .error = ""});
    EXPECT_EQ(signIn.statusAuth, 2);
    EXPECT_EQ(signIn.textGooglePlay, "Login success");
    // The provider did give "Sniper", but the name is not taken over without a code.
    EXPECT_EQ(signIn.usernameGooglePlay, "");
    EXPECT_TRUE(ReliableFrames().empty());
}

TEST_F(GameCentrControlTest, ALaterCopyNeverSignsInAgain) {
    GameCentrControl& first = CreateNetwork(Options("c0de", "N"));
    RunFrames();
    ASSERT_EQ(first.statusAuth, 4);

    // Returning to the menu brings a second "Network"; its NetworkControl removes the object.
    Ref<GameCentrControl> later = &CreateNetwork(std::nullopt);
    RunFrames();
    // Either the object is already gone and the Ref reads as null, or it still exists and has
    // never left status 0.
    EXPECT_TRUE(!later || later->statusAuth == 0);
    EXPECT_EQ(first.statusAuth, 4);
    EXPECT_EQ(first.idTokenAuth, "c0de");
    // A second sign-in would have queued a second identity frame.
    EXPECT_EQ(ReliableFrames().size(), 1u);
}

TEST_F(GameCentrControlTest, StatusTextRunsCounterAndLabelTogetherAndHidesTheCode) {
    GameCentrControl& signIn = CreateNetwork(Options("secretcode", "Sniper"));
    GameObject* label = GameObject::Create("TextIdToken");
    signIn.TextIdToken = label->AddComponent<Text>();
    RunFrames();
    const std::string& text = signIn.TextIdToken->text;
    // No separator stands between the counter's 1 and "AuthStatus". The email is blank because
    // Options sets none.
    EXPECT_EQ(text, "RUDP: 1AuthStatus: 4\nGoogle play: Login success\nEmail: \nUserName: Sniper");
    EXPECT_EQ(text.find("secretcode"), std::string::npos);
}

}  // namespace
}  // namespace longshot
