#pragma once
// A text widget. Player names arrive in zero-padded 16-byte fields, so what is shown stops at the
// first NUL; `text` keeps what was assigned.
#include "platform/engine/Component.h"
#include "platform/math/Color.h"
#include "platform/ui/TextAnchor.h"

#include <string>
#include <string_view>

namespace longshot {

class Text : public Component {
public:
    std::string text;
    Color color = Color::white;
    int fontSize = 14;  // canvas units
    TextAnchor alignment = TextAnchor::UpperLeft;

    // The text as drawn: up to the first NUL.
    std::string_view shownText() const;
};

}  // namespace longshot
