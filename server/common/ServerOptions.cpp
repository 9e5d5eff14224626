/*
 * Supplies this build's LONGSHOT_VERSION as the default required version.
 */
#include "common/ServerOptions.h"

namespace longshot::server {

std::string DefaultRequiredVersion() {
    return LONGSHOT_VERSION;
}

}  // namespace longshot::server
