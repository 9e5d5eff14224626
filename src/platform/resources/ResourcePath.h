#pragma once
// Resource names arrive in downloaded files, so a name must never reach outside the resources
// root: one that is absolute or holds "..", a backslash or a NUL is refused.
#include <string_view>

namespace longshot {

// Empty when the name may be used, else why it is refused (for the warning).
std::string_view ResourcePathRefusal(std::string_view path);

}  // namespace longshot
