// The desktop sign-in: one identity per installation kept owner-only, the settings' overrides,
// a forced failure, and answers that come only after frames.
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include <gtest/gtest.h>

#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "platform/signin/DesktopSignIn.h"
#include "platform/signin/InstallationIdentity.h"
#include "support/TempDir.h"

namespace longshot {
namespace {

// Runs DesktopSignIn against a temporary data directory and an engine stepped by hand, checking
// the identity it hands back, the code file it leaves and the frame its answer comes on.
// SignInWith plays one start of the game: a fresh provider is initialised, asked to sign in and
// stepped until its callback fills the answer. The directory and engine belong to the fixture, so
// repeated sign-ins within one test act as restarts of the same installation. Tests that need
// another installation, or a provider cut short, set one up themselves.
class DesktopSignInTest : public ::testing::Test {
protected:
    // Signs in with a fresh provider and steps frames until the answer; counts the frames.
    SignInResult SignInWith(DesktopSignInOptions options, int* framesTaken = nullptr) {
        // An unset directory falls back to the fixture's, which is what lets a second call find
        // the code file written by the first.
        if (options.dataDir.empty()) options.dataDir = dir_.path();
        DesktopSignIn client(options, engine_);
        client.Initialize(SignInConfig{});
        std::optional<SignInResult> answer;
        client.SignIn([&](const SignInResult& result) { answer = result; });
        EXPECT_FALSE(answer) << "answered inside SignIn";
        int frames = 0;
        // The cap of 100 frames turns an answer that never comes into a failed expectation below
        // instead of an endless loop.
        while (!answer && frames < 100) {
            engine_.Step(1.0f / 60);
            ++frames;
        }
        if (framesTaken) *framesTaken = frames;
        EXPECT_TRUE(answer);
        if (answer && answer->success) {
            EXPECT_EQ(client.localUser().displayName, answer->identity.displayName);
        }
        // The expectation above does not stop the helper, so a missing answer yields a default
        // result rather than reading an empty optional.
        return answer.value_or(SignInResult{});
    }

    test::TempDir dir_;
    Engine engine_;
};

TEST_F(DesktopSignInTest, TheInstallationKeepsOneOwnerOnlyIdentity) {
    // The memory log outlives a single sign-in, so it is emptied first; the scan at the end then
    // covers the lines logged from here on.
    Logging::Memory().Clear();
    int frames = 0;
    DesktopSignInOptions options;
    options.frames = 4;
    const SignInResult first = SignInWith(options, &frames);
    ASSERT_TRUE(first.success) << first.error;
    EXPECT_EQ(frames, 4);
    const std::string& code = first.identity.serverAuthCode;
    EXPECT_EQ(code.size(), 32u);
    // Finding no character outside the set means the 32 characters are all lowercase hex digits.
    EXPECT_EQ(code.find_first_not_of("0123456789abcdef"), std::string::npos) << code;
    EXPECT_EQ(first.identity.displayName, SystemUserName());
    EXPECT_FALSE(first.identity.displayName.empty());

    struct stat info {};
    ASSERT_EQ(stat(InstallationCodeFile(dir_.path()).c_str(), &info), 0);
    // The mask drops the file type bits of st_mode and keeps the permissions; 0600 is read and
    // write for the owner alone.
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // A second provider on the same data directory (the next start) is the same player, answered
    // by default on the second frame point after the request.
    EXPECT_EQ(SignInWith({}, &frames).identity.serverAuthCode, code);
    EXPECT_EQ(frames, 2);
    // Another installation is another player.
    test::TempDir other;
    DesktopSignInOptions elsewhere;
    elsewhere.dataDir = other.path();
    EXPECT_NE(SignInWith(elsewhere).identity.serverAuthCode, code);

    for (const auto& line : Logging::Memory().Lines())
        EXPECT_EQ(line.text.find(code), std::string::npos)
            << "the auth code was logged: " << line.text;
}

TEST_F(DesktopSignInTest, AWidenedCodeFileIsMadeOwnerOnlyAndADamagedOneFails) {
    ASSERT_TRUE(SignInWith({}).success);
    const auto file = InstallationCodeFile(dir_.path());
    // The file must exist before it can be widened, hence the sign-in above; 0644 lets group and
    // others read it, and the next sign-in has to bring it back to 0600.
    chmod(file.c_str(), 0644);
    EXPECT_TRUE(SignInWith({}).success);
    struct stat info {};
    ASSERT_EQ(stat(file.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);

    // The temporary stream closes at the end of this statement, so the bad content is on disk
    // before the next provider reads it.
    std::ofstream(file, std::ios::trunc) << "not a code\n";
    const SignInResult damaged = SignInWith({});
    EXPECT_FALSE(damaged.success);
    EXPECT_NE(damaged.error.find("signin-code"), std::string::npos) << damaged.error;
}

TEST_F(DesktopSignInTest, SettingsOverrideTheIdentityOrForceAFailure) {
    DesktopSignInOptions named;
    named.code = "code-from-the-settings";
    named.name = "Sniper";
    const SignInResult overridden = SignInWith(named);
    ASSERT_TRUE(overridden.success);
    EXPECT_EQ(overridden.identity.serverAuthCode, "code-from-the-settings");
    EXPECT_EQ(overridden.identity.displayName, "Sniper");
    EXPECT_EQ(overridden.identity.email, "");
    // The settings' code leaves the installation's own untouched (none is made).
    EXPECT_FALSE(std::filesystem::exists(InstallationCodeFile(dir_.path())));

    DesktopSignInOptions failing;
    failing.fail = true;
    // A name is given along with the forced failure to show that a failed result carries no
    // identity, not even the overridden name.
    failing.name = "Sniper";
    const SignInResult failed = SignInWith(failing);
    EXPECT_FALSE(failed.success);
    EXPECT_NE(failed.error, "");
    EXPECT_EQ(failed.identity.serverAuthCode, "");
    EXPECT_EQ(failed.identity.displayName, "");
}

TEST_F(DesktopSignInTest, NoAnswerWithoutInitialiseOrAfterTheProviderIsGone) {
    // Declared outside both blocks because the callbacks write to it by reference and it is read
    // after the second provider is destroyed.
    std::optional<SignInResult> answer;
    {
        DesktopSignInOptions options;
        options.dataDir = dir_.path();
        DesktopSignIn uninitialised(options, engine_);
        uninitialised.SignIn([&](const SignInResult& result) { answer = result; });
        for (int i = 0; i < 5; ++i) engine_.Step(1.0f / 60);
        // Without Initialize the request is still answered, but with a failure; the assertion
        // guards the dereference that follows.
        ASSERT_TRUE(answer);
        EXPECT_FALSE(answer->success);
    }
    // Cleared so that the failure from the first half cannot pass for an answer from the second
    // provider.
    answer.reset();
    {
        DesktopSignInOptions options;
        options.dataDir = dir_.path();
        DesktopSignIn client(options, engine_);
        client.Initialize({});
        client.SignIn([&](const SignInResult& result) { answer = result; });
    }
    // Ten frames go well past the default answer on the second, so a request that outlived its
    // provider would show up here.
    for (int i = 0; i < 10; ++i) engine_.Step(1.0f / 60);
    EXPECT_FALSE(answer);
}

}  // namespace
}  // namespace longshot
