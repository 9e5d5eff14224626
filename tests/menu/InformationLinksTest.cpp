// The information screen's links on a system that cannot open them (no opener program; a store
// link with no store app): the address is shown to open by hand, and the reason logged once.
#include <gtest/gtest.h>

#include "ProgressScene.h"
#include "platform/config/Config.h"
#include "platform/device/LinkOpener.h"
#include "platform/log/Logging.h"

namespace longshot::test {
namespace {

using InformationLinks = ProgressScene;

int LinesHolding(std::string_view text) {
    int count = 0;
    for (const auto& line : Logging::Memory().Lines())
        if (line.text.find(text) != std::string::npos) ++count;
    return count;
}

TEST_F(InformationLinks, ALinkTheSystemCannotOpenShowsItsAddress) {
    engine.Service<Config>().applicationId = "org.example.sniper";
    engine.Service<Config>().privacyPolicyUrl = "https://example.org/Privacy.pdf";
    OpenMenu();
    GUIMenuControl& m = menu();
    engine.SetURLOpener(MakeURLOpener({.program = "/nonexistent/xdg-open"}));
    Logging::Memory().Clear();
    m.ShowInformation();
    const auto noticeShown = [&m] { return Shown(&m.ShortNotice->gameObject()); };

    for (int press = 0; press < 2; ++press) {
        m.OpenPrivacyPolicy();
        EXPECT_TRUE(noticeShown());
        EXPECT_EQ(TextOf(m.ShortNotice), "Open in a browser: https://example.org/Privacy.pdf");
        m.OpenPlayStorePage();
        EXPECT_EQ(TextOf(m.ShortNotice),
                  "Open in a browser: market://details?id=org.example.sniper");
    }
    EXPECT_EQ(LinesHolding("cannot start /nonexistent/xdg-open"), 1);
    EXPECT_EQ(LinesHolding("nothing here opens market: links"), 1);
    StepSeconds(10.1f);
    EXPECT_FALSE(noticeShown());

    // A link the system took leaves the screen as it was.
    engine.SetURLOpener([](std::string_view) { return true; });
    m.OpenPrivacyPolicy();
    EXPECT_FALSE(noticeShown());
}

}  // namespace
}  // namespace longshot::test
