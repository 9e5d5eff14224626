// The static faces of the engine (Time, Screen, Application, SceneManager): each acts on the
// current engine and reads neutral values when there is none.
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Screen.h"
#include "platform/engine/Time.h"

namespace longshot {

namespace Time {
float deltaTime() {
    return Engine::current() ? Engine::current()->deltaTime() : 0.0f;
}
float smoothDeltaTime() {
    return Engine::current() ? Engine::current()->smoothDeltaTime() : 0.0f;
}
// Narrows the engine's double clock, so precision falls as the run grows: from 16384 s on,
// neighbouring float values are about 0.002 s apart. The check for a current engine sits in
// timeAsDouble.
float time() {
    return static_cast<float>(timeAsDouble());
}
double timeAsDouble() {
    return Engine::current() ? Engine::current()->time() : 0.0;
}
float realtimeSinceStartup() {
    return Engine::current() ? static_cast<float>(Engine::current()->realtimeSinceStartup()) : 0.0f;
}
std::int64_t frameCount() {
    return Engine::current() ? Engine::current()->frameCount() : 0;
}
}  // namespace Time

namespace Screen {
// Without an engine both sizes read 0, so a caller that divides by one, as for an aspect ratio,
// must check it first.
int width() {
    return Engine::current() ? Engine::current()->screenWidth() : 0;
}
int height() {
    return Engine::current() ? Engine::current()->screenHeight() : 0;
}
bool fullScreen() {
    return Engine::current() && Engine::current()->fullScreen();
}
// With no current engine the size is dropped, not kept for an engine made later.
void SetResolution(int width, int height, bool fullScreen) {
    if (Engine::current()) Engine::current()->SetResolution(width, height, fullScreen);
}
// A 0 here can mean no engine as well as no display.
int displayWidth() {
    return Engine::current() ? Engine::current()->displayWidth() : 0;
}
int displayHeight() {
    return Engine::current() ? Engine::current()->displayHeight() : 0;
}
}  // namespace Screen

namespace Application {
const std::string& version() {
    // Static because the function returns a reference, which must outlive the call. Both arms of
    // the conditional must stay const std::string lvalues; a temporary in either would leave the
    // caller with a dangling reference.
    static const std::string none;
    return Engine::current() ? Engine::current()->version() : none;
}
void SetVersion(std::string version) {
    if (Engine::current()) Engine::current()->SetVersion(std::move(version));
}
SystemLanguage systemLanguage() {
    return Engine::current() ? Engine::current()->systemLanguage() : SystemLanguage::Unknown;
}
void SetSystemLanguage(SystemLanguage language) {
    if (Engine::current()) Engine::current()->SetSystemLanguage(language);
}
// False also when there is no engine, in which case no opener is tried.
bool OpenURL(std::string_view url) {
    return Engine::current() && Engine::current()->OpenURL(url);
}
void SetURLOpener(std::function<bool(std::string_view)> opener) {
    if (Engine::current()) Engine::current()->SetURLOpener(std::move(opener));
}
void Quit() {
    if (Engine::current()) Engine::current()->Quit();
}
// Without a current engine the callback is discarded and never runs.
void AddQuitCallback(std::function<void()> callback) {
    if (Engine::current()) Engine::current()->AddQuitCallback(std::move(callback));
}
bool isQuitting() {
    return Engine::current() && Engine::current()->isQuitting();
}
}  // namespace Application

namespace SceneManager {
// The builder goes to the engine current at the time of the call, so that engine must exist before
// scenes are registered.
void RegisterScene(std::string name, SceneBuilder builder) {
    if (Engine::current()) Engine::current()->RegisterScene(std::move(name), std::move(builder));
}
void LoadScene(std::string_view name) {
    if (Engine::current()) Engine::current()->LoadScene(name);
}
const std::string& activeSceneName() {
    // Empty, so having no engine reads the same as having loaded no scene yet.
    static const std::string none;
    return Engine::current() ? Engine::current()->activeSceneName() : none;
}
}  // namespace SceneManager

}  // namespace longshot
