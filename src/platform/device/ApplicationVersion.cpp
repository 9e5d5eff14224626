#include "platform/device/ApplicationVersion.h"

namespace longshot {

std::string_view ApplicationVersion() {
    return LONGSHOT_VERSION;  // from the project's version in CMake
}

}  // namespace longshot
