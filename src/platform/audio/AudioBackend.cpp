#include "platform/audio/AudioBackend.h"

#include "platform/audio/NullAudioBackend.h"

#include <utility>

namespace longshot {

namespace {

// The process's one audio backend (the design's "chosen at start-up" seam).
std::shared_ptr<AudioBackend>& Installed() {
    static std::shared_ptr<AudioBackend> installed = std::make_shared<NullAudioBackend>();
    return installed;
}

}  // namespace

std::shared_ptr<AudioBackend> Audio::SetBackend(std::shared_ptr<AudioBackend> backend) {
    if (!backend) backend = std::make_shared<NullAudioBackend>();
    return std::exchange(Installed(), std::move(backend));
}

AudioBackend& Audio::backend() {
    return *Installed();
}

}  // namespace longshot
