// The window's fonts: a font file that is missing, or that holds no font, leaves texts undrawn (or
// bold texts in the regular face), and the player's log says so as a warning naming the file.
#include "OffscreenWindow.h"
#include "app/WindowSession.h"
#include "platform/engine/Engine.h"
#include "platform/log/Logging.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <fstream>

namespace longshot::test {
namespace {

// SDL opens its video once a process, so both faults share the one window: the regular font holds
// no font, the bold one is missing.
TEST(WindowFonts, AMissingOrBrokenFontIsAWarningNamingTheFile) {
    TempDir dir;
    const std::string broken = (dir / "broken.ttf").string();
    const std::string missing = (dir / "missing-bold.ttf").string();
    std::ofstream(broken) << "no font in here\n";
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    Config config;
    config.noVsync = true;
    desktop::WindowOptions options = WindowOptionsFrom(config);
    options.fontFile = broken;
    options.boldFontFile = missing;
    std::string error;
    auto module = DesktopModule::Open(options, &error);
    ASSERT_TRUE(module) << error;
    Logging::Memory().Clear();
    Engine engine;
    {
        WindowSession session(engine, *module, config, 60);
    }
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, broken));
    EXPECT_TRUE(Logging::Memory().Contains(Logging::Level::Warning, missing));
}

}  // namespace
}  // namespace longshot::test
