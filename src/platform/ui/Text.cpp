/*
 * Views the text up to its first NUL, without copying it.
 */
#include "platform/ui/Text.h"

namespace longshot {

std::string_view Text::shownText() const {
    std::string_view all = text;
    return all.substr(0, all.find('\0'));
}

}  // namespace longshot
