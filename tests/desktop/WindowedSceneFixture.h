#pragma once
// A scene fixture that draws in the program's one offscreen window (OffscreenWindow.h) through a
// window session, as the game's window does: the session lives for each case, the window for the
// whole program.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/DesktopModule.h"
#include "app/WindowSession.h"
#include "platform/config/Config.h"
#include "scenes/SceneFixture.h"
#include "support/TempDir.h"
#include "tests/desktop/OffscreenWindow.h"

namespace longshot::test {

class WindowedSceneFixture : public SceneFixture {
protected:
    static void SetUpTestSuite() {
        std::string error;
        module_ = OpenOffscreenWindow(&error).release();
        ASSERT_NE(module_, nullptr) << error;
    }

    void SetUp() override {
        SceneFixture::SetUp();
        Config config;
        config.dataDir = dataDir_.path();
        session_ = std::make_unique<WindowSession>(engine, *module_, config);
    }

    void TearDown() override {
        session_.reset();
        SceneFixture::TearDown();
    }

    inline static DesktopModule* module_ = nullptr;  // one window a program: SDL allows one video init
    TempDir dataDir_;  // where the session keeps the window's size
    std::unique_ptr<WindowSession> session_;
};

}  // namespace longshot::test
