/*
 * Walks the active objects each frame and keeps each new path and each new pair of path and text
 * once, then answers questions about that record by name. Record does the collecting, with Full as
 * the gate before each insertion; Seen and TextsSeen only search what was kept, so they scan the
 * whole list rather than use the hashes.
 */
#include "app/automation/SeenLog.h"

#include "app/automation/WidgetValues.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTree.h"

#include <functional>

namespace longshot::automation {
namespace {

constexpr std::uint64_t kRootSeed = 0x6c6f6e6773686f74;
constexpr std::uint64_t kTextSalt = 0x9e3779b97f4a7c15;

std::uint64_t Hash(std::string_view text) {
    return std::hash<std::string_view>{}(text);
}
std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15 + (seed << 6) + (seed >> 2));
}
constexpr std::size_t kTextsInMessage = 8;

// The path names that object, or a path ending in it at a segment boundary.
bool EndsWithName(std::string_view path, std::string_view name) {
    // The size test comes first, since the subtraction would wrap for a name longer than the path.
    // "Ammo" matches "HUD/Ammo" but not "HUD/TotalAmmo", where the character before it is no
    // slash.
    if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

// The named object is the one the path ends in or one of its ancestors.
bool IsOnOrBelow(std::string_view path, std::string_view name) {
    for (std::size_t end = path.size();;) {
        if (EndsWithName(path.substr(0, end), name)) return true;
        // Stops before end - 1 would wrap around, which a path starting with a slash can reach.
        if (end == 0) return false;
        end = path.rfind('/', end - 1);
        if (end == std::string_view::npos) return false;
    }
}

}  // namespace

bool SeenLog::Full() {
    if (paths_.size() + texts_.size() < maxEntries_) return false;
    if (!full_)
        Debug::LogWarning(
            "Automation: the record of what was shown is full; later screens are not kept");
    full_ = true;
    return true;
}

void SeenLog::Record(Engine& engine) {
    WalkActiveObjects(engine, [&](GameObject& object, int depth) {
        const auto level = static_cast<std::size_t>(depth);
        // Parents come before their children, so cutting to this depth leaves the parent's entries
        // last. After "Root/A/B", an object C at depth 1 cuts path_ back to "Root" and makes it
        // "Root/C".
        depthLengths_.resize(level);
        depthHashes_.resize(level);
        path_.resize(level == 0 ? 0 : depthLengths_.back());
        if (level > 0) path_ += '/';
        path_ += object.name;
        const std::uint64_t hash =
            Mix(level == 0 ? kRootSeed : depthHashes_.back(), Hash(object.name));
        depthLengths_.push_back(path_.size());
        depthHashes_.push_back(hash);
        // Full is asked first, so that once the bound is reached the hash sets stop growing too.
        if (!Full() && pathHashes_.insert(hash).second) paths_.push_back(path_);
        // One text an object, read as the text checks read it.
        if (const Text* text = OwnText(object)) {
            const std::string_view shown = text->shownText();
            const std::uint64_t textHash = Mix(hash ^ kTextSalt, Hash(shown));
            if (!Full() && textHashes_.insert(textHash).second)
                texts_.push_back({path_, std::string(shown)});
        }
    });
}

bool SeenLog::Seen(std::string_view name, const std::optional<std::string>& text) const {
    if (!text) {
        for (const std::string& path : paths_)
            if (EndsWithName(path, name)) return true;
        return false;
    }
    for (const SeenText& seen : texts_)
        if (seen.text == *text && IsOnOrBelow(seen.path, name)) return true;
    return false;
}

std::string SeenLog::TextsSeen(std::string_view name) const {
    std::string listed;
    std::size_t count = 0;
    for (const SeenText& seen : texts_) {
        if (!IsOnOrBelow(seen.path, name)) continue;
        // The ninth match only adds the dots.
        if (++count > kTextsInMessage) {
            listed += " ...";
            break;
        }
        if (!listed.empty()) listed += ", ";
        listed += QuotedText(seen.text);
    }
    return listed;
}

}  // namespace longshot::automation
