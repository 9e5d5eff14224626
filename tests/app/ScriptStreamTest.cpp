// A script read from a descriptor (standard input in the app): lines are checked as they come,
// and the frames go on while the next line has not arrived.
#include "DriverFixture.h"

#include <gmock/gmock.h>

#include <unistd.h>

namespace longshot::automation::test {
namespace {

using ::testing::HasSubstr;

class StreamTest : public DriverTest {
protected:
    StreamTest() { EXPECT_EQ(::pipe(fds_), 0); }
    ~StreamTest() override {
        ::close(fds_[0]);
        if (fds_[1] >= 0) ::close(fds_[1]);
    }
    void Send(std::string_view text) {
        ASSERT_EQ(::write(fds_[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void CloseInput() {
        ::close(fds_[1]);
        fds_[1] = -1;
    }
    void Frames(int count) {
        for (int i = 0; i < count && !engine().isQuitting(); ++i) engine().Step(kFrame);
    }
    int readEnd() const { return fds_[0]; }

private:
    int fds_[2] = {-1, -1};
};

TEST_F(StreamTest, LinesRunAsTheyArriveAndAMalformedOneEndsTheRunWithItsNumber) {
    std::ostringstream out, err;
    AutomationDriver driver(engine(), std::make_unique<StreamScript>(readEnd()), out, err);
    Send("# from a terminal\nexpect-active Title\nclick Pl");
    Frames(30);
    EXPECT_FALSE(driver.finished());  // half a line waits for the rest
    EXPECT_EQ(PlayerPrefs::GetInt("played"), 0);
    Send("ay\n");
    Frames(30);
    EXPECT_FALSE(driver.finished());
    EXPECT_EQ(PlayerPrefs::GetInt("played"), 1);
    Send("wait 0.1\ntouch sideways 1 2\nquit\n");
    Frames(30);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.Finish(), kMalformedScript);
    EXPECT_THAT(err.str(),
                HasSubstr("line 5: the touch phase must be began, moved, stationary or ended"));
}

TEST_F(StreamTest, AMalformedLineEndsTheRunInTheFrameItArrivesWhileAWaitIsRunning) {
    std::ostringstream out, err;
    AutomationDriver driver(engine(), std::make_unique<StreamScript>(readEnd()), out, err);
    Send("wait 2\n");
    Frames(5);
    EXPECT_FALSE(driver.finished());
    const std::int64_t arrived = engine().frameCount();
    Send("# next\nbogus-command\nquit\n");
    Frames(1);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(engine().frameCount(), arrived + 1);
    EXPECT_LT(engine().realtimeSinceStartup(), 1.0);  // the 2 s wait did not run out
    EXPECT_EQ(driver.Finish(), kMalformedScript);
    EXPECT_THAT(err.str(), HasSubstr("line 3: "));
}

TEST_F(StreamTest, TheEndOfInputEndsTheScriptAndALastLineNeedsNoLineBreak) {
    std::ostringstream out, err;
    AutomationDriver driver(engine(), std::make_unique<StreamScript>(readEnd()), out, err);
    Send("expect-active Title\nexpect-text Title \"Longshot\"");
    CloseInput();
    Frames(10);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.Finish(), kPassed) << err.str();
}

// Typed at a terminal: a prompt while the driver waits, help, and a bad line or a failed step
// reported without ending the session; set-pref sets what expect-pref reads.
TEST_F(StreamTest, AnInteractiveSessionReportsMistakesAndGoesOn) {
    std::ostringstream console, out, err;
    AutomationDriver driver(engine(), std::make_unique<StreamScript>(readEnd(), &console), out,
                            err);
    Frames(3);
    EXPECT_EQ(console.str(), "> ");  // one prompt, however many frames wait
    Send("help\n");
    Frames(3);
    EXPECT_THAT(console.str(), HasSubstr("wait-until-text NAME TEXT [TIMEOUT]"));
    EXPECT_THAT(console.str(), HasSubstr("set-pref KEY VALUE"));
    EXPECT_THAT(console.str(), HasSubstr("locate NAME"));
    Send("bogus-command\nexpect-active Nowhere\n");
    Frames(5);
    EXPECT_FALSE(driver.finished());
    EXPECT_THAT(console.str(), HasSubstr("line 2: unknown command bogus-command"));
    EXPECT_THAT(err.str(),
                HasSubstr("line 3: expect-active Nowhere\n  expected: Nowhere to be shown"));
    Send("click Play\nset-pref typed 7\nexpect-pref typed 7\n");
    Frames(10);
    EXPECT_FALSE(driver.finished());
    EXPECT_EQ(PlayerPrefs::GetInt("played"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("typed"), 7);
    EXPECT_THAT(console.str(), ::testing::EndsWith("> "));
    Send("quit\n");
    Frames(3);
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(driver.Finish(), kPassed) << err.str();
}

}  // namespace
}  // namespace longshot::automation::test
