#include "app/automation/SeenLog.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTree.h"

#include <vector>

namespace longshot::automation {
namespace {

constexpr char kSeparator = '\0';
constexpr std::size_t kTextsInMessage = 8;

// The path names that object, or a path ending in it at a segment boundary.
bool EndsWithName(std::string_view path, std::string_view name) {
    if (path.size() < name.size() || path.substr(path.size() - name.size()) != name) return false;
    return path.size() == name.size() || path[path.size() - name.size() - 1] == '/';
}

// The named object is the one the path ends in or one of its ancestors.
bool IsOnOrBelow(std::string_view path, std::string_view name) {
    for (std::size_t end = path.size();;) {
        if (EndsWithName(path.substr(0, end), name)) return true;
        if (end == 0) return false;
        end = path.rfind('/', end - 1);
        if (end == std::string_view::npos) return false;
    }
}

}  // namespace

bool SeenLog::Insert(std::set<std::string, std::less<>>& into, const std::string& key) {
    if (into.find(std::string_view(key)) != into.end()) return false;
    if (paths_.size() + texts_.size() >= kMaxEntries) {
        if (!full_) Debug::LogWarning("Automation: the record of what was shown is full; later screens are not kept");
        full_ = true;
        return false;
    }
    into.insert(key);
    return true;
}

void SeenLog::Record(Engine& engine) {
    std::vector<std::size_t> lengths;  // the length of path_ for the object at each depth
    WalkActiveObjects(engine, [&](GameObject& object, int depth) {
        lengths.resize(static_cast<std::size_t>(depth));
        path_.resize(depth == 0 ? 0 : lengths.back());
        if (depth > 0) path_ += '/';
        path_ += object.name;
        lengths.push_back(path_.size());
        Insert(paths_, path_);
        for (const Text* text : object.GetComponents<Text>()) {
            if (!text->enabled()) continue;
            key_.assign(path_);
            key_ += kSeparator;
            key_ += text->shownText();
            Insert(texts_, key_);
        }
    });
}

bool SeenLog::Seen(std::string_view name, const std::optional<std::string>& text) const {
    if (!text) {
        for (const std::string& path : paths_)
            if (EndsWithName(path, name)) return true;
        return false;
    }
    for (std::string_view entry : texts_) {
        const std::size_t separator = entry.find(kSeparator);
        if (entry.substr(separator + 1) == *text && IsOnOrBelow(entry.substr(0, separator), name)) return true;
    }
    return false;
}

std::string SeenLog::TextsSeen(std::string_view name) const {
    std::string listed;
    std::size_t count = 0;
    for (std::string_view entry : texts_) {
        const std::size_t separator = entry.find(kSeparator);
        if (!IsOnOrBelow(entry.substr(0, separator), name)) continue;
        if (++count > kTextsInMessage) {
            listed += " ...";
            break;
        }
        if (!listed.empty()) listed += ", ";
        listed += '"';
        listed += entry.substr(separator + 1);
        listed += '"';
    }
    return listed;
}

}  // namespace longshot::automation
