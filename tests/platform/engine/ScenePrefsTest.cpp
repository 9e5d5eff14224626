// Preferences written around a scene load and at quit reach the file with the load or the quit,
// as a second process sees it: a game killed right after either keeps them.
#include "platform/engine/Engine.h"
#include "platform/prefs/PlayerPrefs.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

namespace longshot {
namespace {

// Writes a key from one of its calls.
class Writer : public Component {
public:
    enum class In { Awake, OnDestroy, OnApplicationQuit };
    Writer(In when, std::string key) : when_(when), key_(std::move(key)) {}

protected:
    void Awake() override { Write(In::Awake); }
    void OnDestroy() override { Write(In::OnDestroy); }
    void OnApplicationQuit() override { Write(In::OnApplicationQuit); }

private:
    void Write(In call) {
        if (call == when_) PlayerPrefs::SetInt(key_, 1);
    }
    In when_;
    std::string key_;
};

// Runs body in a child that opens the prefs and ends with _exit, never closing them, so only
// what the engine committed is on disk. True when the child got through.
bool InChild(const std::filesystem::path& dataDir, const std::function<void()>& body) {
    const pid_t child = fork();
    if (child < 0) return false;
    if (child == 0) {
        if (!PlayerPrefs::Open(dataDir)) _exit(1);
        body();
        _exit(0);
    }
    int status = 0;
    return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

std::string JournalMode(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_exec(
            db, "PRAGMA journal_mode",
            [](void* out, int, char** values, char**) {
                *static_cast<std::string*>(out) = values[0] ? values[0] : "";
                return 0;
            },
            &mode, nullptr);
    }
    sqlite3_close(db);
    return mode;
}

TEST(ScenePrefs, WritesOfTheLeavingAndTheNewSceneAndOfQuitAreOnDiskAfterward) {
    using In = Writer::In;
    const struct {
        const char* name;
        std::function<void(Engine&)> run;  // after the "Menu" scene has loaded
        std::vector<const char*> keys;
    } cases[] = {
        {"scene load",
         [](Engine& engine) {
             engine.LoadScene("Level_00");
             engine.Step(0.1f);
         },
         {"menuOnDestroy", "levelAwake"}},
        {"quit",
         [](Engine& engine) {
             Application::Quit();
             engine.Step(0.1f);
         },
         {"menuOnApplicationQuit"}},
        {"engine teardown", [](Engine&) {}, {"menuOnDestroy", "menuOnApplicationQuit"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir data;
        ASSERT_TRUE(InChild(data.path(), [&] {
            Engine engine;
            engine.RegisterScene("Menu", [](Engine&) {
                GameObject* menu = GameObject::Create("Menu");
                menu->AddComponent<Writer>(In::OnDestroy, "menuOnDestroy");
                menu->AddComponent<Writer>(In::OnApplicationQuit, "menuOnApplicationQuit");
            });
            engine.RegisterScene("Level_00", [](Engine&) {
                GameObject::Create("Level")->AddComponent<Writer>(In::Awake, "levelAwake");
            });
            engine.LoadScene("Menu");
            engine.Step(0.1f);
            c.run(engine);
            if (std::string(c.name) != "engine teardown") _exit(0);  // killed, no teardown
        }));

        EXPECT_EQ(JournalMode(data / "prefs.db"), "wal");
        ASSERT_TRUE(PlayerPrefs::Open(data.path()));
        for (const char* key : c.keys) EXPECT_EQ(PlayerPrefs::GetInt(key), 1) << key;
        PlayerPrefs::Close();
    }
}

}  // namespace
}  // namespace longshot
