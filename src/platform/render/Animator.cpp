/*
 * Holds named flags in a map: SetBool overwrites or adds one, GetBool reads without adding.
 */
#include "platform/render/Animator.h"

namespace longshot {

void Animator::SetBool(std::string_view name, bool value) {
    // Builds a std::string only for a new name.
    if (auto found = bools_.find(name); found != bools_.end())
        found->second = value;
    else
        bools_.emplace(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    auto found = bools_.find(name);
    return found != bools_.end() && found->second;
}

}  // namespace longshot
