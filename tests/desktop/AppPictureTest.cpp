// The real client in its window against a real longshot-server, as a player starts it: the menus
// reached by an automation script whose screenshots are compared with the stored pictures. Under
// SDL's offscreen driver, and once under Xvfb (a real X server) with the window chosen by
// --window auto. Each case binds a loopback address of its own.
#include "support/TempDir.h"
#include "support/TestAddress.h"
#include "tests/desktop/BattleFrameCheck.h"
#include "tests/desktop/PictureCheck.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>
#include <vector>

namespace longshot::test {
namespace {

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A longshot-server on the address (as written, moved into the run's block), stopped with the
// test.
class Server {
public:
    Server(const TempDir& dir, const std::string& literal, const std::string& flag = "")
        : log_(dir / "server.log") {
        const std::string address = TestAddress(literal);
        pid_ = fork();
        if (pid_ == 0) {
            const std::string data = (dir / "server").string();
            std::freopen(log_.c_str(), "w", stdout);
            dup2(fileno(stdout), 2);
            std::vector<const char*> arguments = {LONGSHOT_SERVER_BINARY, "--bind", address.c_str(),
                                                  "--http-port", "8080", "--data-dir", data.c_str(),
                                                  "--bot-wait-seconds", "1"};
            if (!flag.empty()) arguments.push_back(flag.c_str());
            arguments.push_back(nullptr);
            execv(LONGSHOT_SERVER_BINARY, const_cast<char* const*>(arguments.data()));
            _exit(127);
        }
        for (int i = 0; i < 100 && ReadFile(log_).find("longshot-server: master") == std::string::npos; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    ~Server() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        waitpid(pid_, nullptr, 0);
    }
    bool ready() const { return ReadFile(log_).find("longshot-server: master") != std::string::npos; }

private:
    std::filesystem::path log_;
    pid_t pid_ = -1;
};

// A new account's first day: the daily reward over the menu, then the main menu with the reward
// collected, the gun store on the first long-range gun (the weakest of its type: empty bars
// but its durability) and on the next one (bars part filled, both arrows bright), and the
// league screen, one screenshot each.
std::string MenuTour(const std::filesystem::path& shots) {
    return "wait-until-active ButtonHideDailyReward 20\n"
           "screenshot " + (shots / "menu_daily_reward.png").string() + "\n"
           "click ButtonHideDailyReward\n"
           "wait-until-text USDBalance \"$ 3500\" 10\n"
           "screenshot " + (shots / "menu_main.png").string() + "\n"
           "click ButtonGunStore2\n"
           "wait-until-active GunStore 5\n"
           "screenshot " + (shots / "menu_gun_store.png").string() + "\n"
           "click GunStoreRight\n"
           "wait-until-text NameGun \"Bastion .50\" 5\n"
           "screenshot " + (shots / "menu_gun_store_next.png").string() + "\n"
           "click ButtonFight\n"
           "wait-until-active ModeSelect 5\n"
           "screenshot " + (shots / "menu_league.png").string() + "\n"
           "quit\n";
}

int RunClient(const TempDir& dir, const std::string& literal, const std::string& prefix,
              const std::string& script, std::string& output, const std::string& flags = "") {
    std::ofstream(dir / "tour.script") << script;
    const std::string address = TestAddress(literal);
    const std::string command =
        prefix + " '" + LONGSHOT_BINARY + "' --master-host " + address + " --content-host " +
        address + ":8080 --data-dir '" + (dir / "client").string() +
        "' --signin-code picture-code --signin-name Player --no-vsync " + flags + " --script '" +
        (dir / "tour.script").string() + "' > '" + (dir / "client.log").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    output = ReadFile(dir / "client.log");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

RgbaImage Shot(const std::filesystem::path& file) {
    auto image = ReadPng(file);
    return image ? *image : RgbaImage{};
}

TEST(AppPictures, MenusUnderTheOffscreenDriver) {
    TempDir dir;
    Server server(dir, "127.0.6.1");
    ASSERT_TRUE(server.ready()) << ReadFile(dir / "server.log");
    std::string output;
    ASSERT_EQ(RunClient(dir, "127.0.6.1",
                        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                        "SDL_AUDIODRIVER=dummy",
                        MenuTour(dir.path()), output),
              0)
        << output;
    EXPECT_NE(output.find("GL_RENDERER"), std::string::npos) << "the window logs its renderer";
    for (const char* name : {"menu_daily_reward", "menu_main", "menu_gun_store",
                             "menu_gun_store_next", "menu_league"})
        EXPECT_TRUE(MatchesPicture(Shot(dir / (std::string(name) + ".png")), name));
}

TEST(AppPictures, TheWindowUnderXvfbByDefault) {
    if (std::system("command -v xvfb-run > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run is not installed (scripts/setup-deps installs xvfb)";
    TempDir dir;
    Server server(dir, "127.0.6.2");
    ASSERT_TRUE(server.ready()) << ReadFile(dir / "server.log");
    std::string output;
    const std::string shot = (dir / "xvfb.png").string();
    ASSERT_EQ(RunClient(dir, "127.0.6.2",
                        "env SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy xvfb-run -a -s "
                        "'-screen 0 1280x720x24'",
                        "wait-until-active ButtonHideDailyReward 20\n"
                        "click ButtonHideDailyReward\n"
                        "wait-until-text USDBalance \"$ 3500\" 10\n"
                        "screenshot " + shot + "\nquit\n",
                        output),
              0)
        << output;
    EXPECT_NE(output.find("video driver x11"), std::string::npos) << output;
    // The same menu as under the offscreen driver, drawn by a real X server's window.
    EXPECT_TRUE(MatchesPicture(Shot(shot), "menu_main"));
}

// The main menu on a 4:3 window and on a 21:9 one: the layout scaled to fit the shorter side,
// its corners kept to the corners, nothing stretched or cut off; and in Russian, whose longer
// captions are drawn smaller rather than broken inside a word.
TEST(AppPictures, TheMenuOnScreensOfOtherShapes) {
    const struct {
        const char* address;
        int width, height;
        const char* picture;
        const char* language;
    } windows[] = {{"127.0.61.1", 1024, 768, "menu_main_1024x768", "en"},
                   {"127.0.61.2", 2560, 1080, "menu_main_2560x1080", "en"},
                   {"127.0.61.4", 1280, 720, "menu_main_russian", "ru"}};
    for (const auto& window : windows) {
        SCOPED_TRACE(window.picture);
        TempDir dir;
        Server server(dir, window.address);
        ASSERT_TRUE(server.ready()) << ReadFile(dir / "server.log");
        std::string output;
        const std::string shot = (dir / "menu.png").string();
        ASSERT_EQ(RunClient(dir, window.address,
                            "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                            "SDL_AUDIODRIVER=dummy",
                            "wait-until-active ButtonHideDailyReward 20\n"
                            "click ButtonHideDailyReward\n"
                            "wait-until-text USDBalance \"$ 3500\" 10\n"
                            "screenshot " + shot + "\nquit\n",
                            output,
                            "--window on --window-width " + std::to_string(window.width) +
                                " --window-height " + std::to_string(window.height) +
                                " --lang " + window.language),
                  0)
            << output;
        EXPECT_TRUE(MatchesPicture(Shot(shot), window.picture));
    }
}

// A battle entered from the menu as a player enters it, in a 1280 x 720 window: the battle draws
// at 1024 x 576 and the window shows it scaled to the whole window, so the binoculars' and the
// scope's masks reach every corner and the reticle crosses at the window's centre, where shots
// go. The bots never hit, so no blood or black-out stays over the view. When a check fails the
// screenshot is kept beside the pictures that failed.
TEST(AppPictures, ABattleEnteredFromTheMenuFillsTheWindow) {
    TempDir dir;
    Server server(dir, "127.0.61.3", "--bot-hit-percent=0");
    ASSERT_TRUE(server.ready()) << ReadFile(dir / "server.log");
    std::string output;
    const std::string binoculars = (dir / "binoculars.png").string();
    const std::string scope = (dir / "scope.png").string();
    ASSERT_EQ(RunClient(dir, "127.0.61.3",
                        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen "
                        "SDL_AUDIODRIVER=dummy",
                        "wait-until-active ButtonHideDailyReward 20\n"
                        "click ButtonHideDailyReward\n"
                        "wait-until-active InfoButton 10\n"
                        "click ButtonFight\n"
                        "wait-until-active ModeSelect 5\n"
                        "click ButtonCloseRange\n"
                        "wait-until-scene Level_00 20\n"
                        "wait-until-active ButtonHelpHide 10\n"
                        "click ButtonHelpHide\n"
                        "wait-until-active ButtonBinocularOff 10\n"
                        // A flash of the blood overlay that a spawn may start fades in half a
                        // second: the view as it stays.
                        "wait 1\n"
                        "screenshot " + binoculars + "\n"
                        "click ButtonBinocularOff\n"
                        "wait-until-active ButtonFire 5\n"
                        "screenshot " + scope + "\nquit\n",
                        output, "--window on --window-width 1280 --window-height 720"),
              0)
        << output;
    for (const auto& [file, name] : {std::pair{binoculars, "battle_entered_binoculars"},
                                     std::pair{scope, "battle_entered_scope"}}) {
        SCOPED_TRACE(name);
        const RgbaImage frame = Shot(file);
        ASSERT_EQ(frame.width, 1280);
        ASSERT_EQ(frame.height, 720);
        const ::testing::AssertionResult masked = CornersMasked(frame);
        const ::testing::AssertionResult centred =
            file == scope ? ReticleCrossesAtTheCentre(frame) : ::testing::AssertionSuccess();
        EXPECT_TRUE(masked);
        EXPECT_TRUE(centred);
        if (!masked || !centred) WritePng(FailureDir() / (std::string(name) + ".actual.png"), frame);
    }
}

TEST(AppWindow, AHeadlessRunHasNoScreenshotAndAMissingModuleIsAnErrorOnlyWhenAsked) {
    TempDir dir;
    std::string output;
    EXPECT_EQ(RunClient(dir, "127.0.6.3", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER",
                        "screenshot " + (dir / "none.png").string() + "\n", output),
              1);
    EXPECT_NE(output.find("found: there is no window: the game runs headless"), std::string::npos)
        << output;
    // A window asked for is a window or a clear error; auto falls back to headless.
    const std::string missing =
        "env LONGSHOT_DESKTOP_MODULE=/nonexistent/liblongshot_desktop.so "
        "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    EXPECT_EQ(RunClient(dir, "127.0.6.3", missing, "quit\n", output, "--window on"), 1);
    EXPECT_NE(output.find("longshot: cannot load the window module "
                          "/nonexistent/liblongshot_desktop.so"),
              std::string::npos)
        << output;
    EXPECT_EQ(RunClient(dir, "127.0.6.3", missing, "quit\n", output, "--window auto"), 0);
    EXPECT_NE(output.find("No window (cannot load the window module"), std::string::npos)
        << output;

    // A broken module: a file that is no shared object, and a shared object (the maths library)
    // without the window's entry point. Each is named with what is wrong.
    const std::string notAModule = (dir / "broken.so").string();
    std::ofstream(notAModule) << "not a shared object\n";
    const struct {
        std::string module;
        std::string error;
    } broken[] = {
        {notAModule, "longshot: cannot load the window module " + notAModule + ": "},
        {"libm.so.6", "longshot: the window module libm.so.6 has no longshot_desktop_open"},
    };
    for (const auto& [module, error] : broken) {
        const std::string prefix = "env LONGSHOT_DESKTOP_MODULE='" + module +
                                   "' SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
        EXPECT_EQ(RunClient(dir, "127.0.6.3", prefix, "quit\n", output, "--window on"), 1)
            << module;
        EXPECT_NE(output.find(error), std::string::npos) << output;
        EXPECT_EQ(RunClient(dir, "127.0.6.3", prefix, "quit\n", output, "--window auto"), 0)
            << module;
        EXPECT_NE(output.find("No window ("), std::string::npos) << output;
    }
}

// The window's size is kept at exit in the data directory and the next start, given no size,
// opens the window at it.
TEST(AppWindow, TheWindowsSizeSurvivesARestart) {
    TempDir dir;
    std::string output;
    const std::string offscreen =
        "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy";
    ASSERT_EQ(RunClient(dir, "127.0.16.1", offscreen, "wait 0.2\nquit\n", output,
                        "--window on --window-width 800 --window-height 600"),
              0)
        << output;
    const std::string kept = ReadFile(dir / "client" / "window.toml");
    EXPECT_NE(kept.find("window-width = 800\nwindow-height = 600\nfull-screen = false"),
              std::string::npos)
        << kept;
    const std::string shot = (dir / "restarted.png").string();
    ASSERT_EQ(RunClient(dir, "127.0.16.1", offscreen, "wait 0.2\nscreenshot " + shot + "\nquit\n",
                        output, "--window on"),
              0)
        << output;
    const RgbaImage frame = Shot(shot);
    EXPECT_EQ(frame.width, 800);
    EXPECT_EQ(frame.height, 600);
}

// The menu's music reaches SDL_mixer: the disk driver writes what the device would play. With no
// usable device the game says so once and goes on silently.
TEST(AppWindow, SoundGoesToTheAudioDeviceOrTheGameSaysOnceThatItIsSilent) {
    TempDir dir;
    Server server(dir, "127.0.6.4");
    ASSERT_TRUE(server.ready()) << ReadFile(dir / "server.log");
    const std::string played = (dir / "played.raw").string();
    std::string output;
    ASSERT_EQ(RunClient(dir, "127.0.6.4",
                        "env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk "
                        "SDL_DISKAUDIOFILE='" + played + "' SDL_DISKAUDIODELAY=0",
                        "wait-until-active ButtonHideDailyReward 20\nwait 1\nquit\n", output),
              0)
        << output;
    const std::string samples = ReadFile(played);
    EXPECT_GT(samples.size(), 10000u);
    EXPECT_NE(samples.find_first_not_of('\0'), std::string::npos) << "only silence was played";

    EXPECT_EQ(RunClient(dir, "127.0.6.4",
                        "env -u DISPLAY SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=no-such-driver",
                        "wait 0.3\nquit\n", output),
              0)
        << output;
    std::size_t warnings = 0;
    for (std::size_t at = output.find("the game goes on silently"); at != std::string::npos;
         at = output.find("the game goes on silently", at + 1))
        ++warnings;
    EXPECT_EQ(warnings, 1u) << output;
}

}  // namespace
}  // namespace longshot::test
