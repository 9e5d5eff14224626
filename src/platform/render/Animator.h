#pragma once
// An avatar's animation controller, driven by named bool parameters ("Fire", "Binocular"...);
// headless it only holds them. A parameter never set reads false.
#include "platform/engine/Component.h"

#include <map>
#include <string>
#include <string_view>

namespace longshot {

class Animator : public Component {
public:
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    const std::map<std::string, bool, std::less<>>& bools() const { return bools_; }

private:
    std::map<std::string, bool, std::less<>> bools_;
};

}  // namespace longshot
