#pragma once
// What was shown at the end of every frame since the script began, so that a screen that lasts
// a frame or two can still be checked afterwards (expect-seen). Each frame adds the path of every
// active object and the text each active Text drew; a set keeps only what is new, so a steady
// screen costs a walk and a lookup per object and no allocation.
#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace longshot {
class Engine;
}

namespace longshot::automation {

class SeenLog {
public:
    // A bound on what is kept, so a text that changes every frame (a clock) cannot grow it
    // without end; past it new entries are dropped with one warning.
    static constexpr std::size_t kMaxEntries = 200000;

    void Record(Engine& engine);

    // NAME as a script writes it: an object name or a path "A/B/C", matched against the end of
    // the full paths seen. With text: some Text on that object or below it drew exactly that.
    bool Seen(std::string_view name, const std::optional<std::string>& text) const;
    // The texts seen on or below NAME, for the failure message; at most a few.
    std::string TextsSeen(std::string_view name) const;

private:
    bool Insert(std::set<std::string, std::less<>>& into, const std::string& key);

    std::set<std::string, std::less<>> paths_;  // "Root/Child/Object"
    std::set<std::string, std::less<>> texts_;  // "Root/Child/Object" NUL text (a shown text holds no NUL)
    bool full_ = false;
    // Reused between frames so a steady screen allocates nothing.
    std::string path_;
    std::string key_;
};

}  // namespace longshot::automation
