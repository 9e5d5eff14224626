#pragma once
// A component that writes each call the engine makes on it to a shared journal, as
// "<label>.<call>", so tests can compare whole sequences.
#include "platform/engine/Engine.h"

#include <string>
#include <vector>

namespace longshot::test {

using Journal = std::vector<std::string>;

class Recorder : public Component {
public:
    Recorder(Journal& journal, std::string label) : journal_(&journal), label_(std::move(label)) {}

protected:
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void Update() override { Note("Update"); }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }

    void Note(const std::string& call) { journal_->push_back(label_ + "." + call); }

private:
    Journal* journal_;
    std::string label_;
};

// Only the calls of the frame proper, without the enable/disable pairs.
inline Journal FrameCalls(const Journal& journal) {
    Journal kept;
    for (const auto& line : journal)
        if (line.find("OnEnable") == std::string::npos &&
            line.find("OnDisable") == std::string::npos)
            kept.push_back(line);
    return kept;
}

}  // namespace longshot::test
