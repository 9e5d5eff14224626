#include "platform/engine/CopyRedirect.h"

namespace longshot {
namespace {

thread_local CopyRedirect* activeRedirect = nullptr;

}  // namespace

CopyRedirect::CopyRedirect() : previous_(activeRedirect) {
    activeRedirect = this;
}

CopyRedirect::~CopyRedirect() {
    if (!applied_) activeRedirect = previous_;
}

CopyRedirect* CopyRedirect::active() {
    return activeRedirect;
}

Object* CopyRedirect::CopyOf(const Object* original) const {
    auto found = copies_.find(original);
    return found != copies_.end() ? found->second : nullptr;
}

void CopyRedirect::Apply() {
    if (applied_) return;
    applied_ = true;
    activeRedirect = previous_;
    // Turning a handle assigns to it, which notes nothing now that this redirect is inactive.
    auto handles = std::move(handles_);
    for (auto& [handle, repoint] : handles) repoint(handle, *this);
}

}  // namespace longshot
