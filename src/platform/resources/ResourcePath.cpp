/*
 * Judges a name by its text alone, without touching the disk; the first rule broken gives the
 * reason.
 */
#include "platform/resources/ResourcePath.h"

namespace longshot {

std::string_view ResourcePathRefusal(std::string_view path) {
    if (path.empty()) return "the name is empty";
    if (path.find('\0') != std::string_view::npos) return "it holds a NUL";
    if (path.front() == '/') return "it is absolute";
    if (path.find('\\') != std::string_view::npos) return "it holds a backslash";
    // Matches anywhere, so "a..b" is refused as well as "../a".
    if (path.find("..") != std::string_view::npos) return "it holds \"..\"";
    return {};
}

}  // namespace longshot
