#pragma once
// What was shown at the end of every frame since the script began, so that a screen that lasts
// a frame or two can still be checked afterwards (expect-seen). Each frame adds the path of every
// active object and the text each active Text drew. A steady screen must cost little, so each
// object is looked up by a 64-bit hash of its path (its parent's hash mixed with its name, no
// string built) and only what is new is kept as text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace longshot {
class Engine;
}

namespace longshot::automation {

class SeenLog {
public:
    // A bound on what is kept, so a text that changes every frame (a clock) cannot grow it
    // without end; past it new entries are dropped with one warning.
    static constexpr std::size_t kMaxEntries = 200000;

    explicit SeenLog(std::size_t maxEntries = kMaxEntries) : maxEntries_(maxEntries) {}

    void Record(Engine& engine);

    // NAME as a script writes it: an object name or a path "A/B/C", matched against the end of
    // the full paths seen. With text: some Text on that object or below it drew exactly that.
    bool Seen(std::string_view name, const std::optional<std::string>& text) const;
    // The texts seen on or below NAME, for the failure message; at most a few.
    std::string TextsSeen(std::string_view name) const;
    // The bound was reached: what was shown after it is missing from the record.
    bool full() const { return full_; }
    std::size_t maxEntries() const { return maxEntries_; }

private:
    struct SeenText {
        std::string path;
        std::string text;
    };
    bool Full();

    std::size_t maxEntries_;
    std::unordered_set<std::uint64_t> pathHashes_;
    std::unordered_set<std::uint64_t> textHashes_;  // of the path and the text together
    std::vector<std::string> paths_;                // "Root/Child/Object", each once
    std::vector<SeenText> texts_;
    bool full_ = false;
    // Reused between frames so a steady screen allocates nothing.
    std::string path_;
    std::vector<std::size_t> depthLengths_;   // the length of path_ for the object at each depth
    std::vector<std::uint64_t> depthHashes_;  // the path hash of the object at each depth
};

}  // namespace longshot::automation
