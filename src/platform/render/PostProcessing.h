#pragma once
// The post-processing stack of a camera: off while the component is disabled, else drawn with
// the named profile ("dark", "mist" looks of the leagues).
#include "platform/engine/Component.h"

#include <string>

namespace longshot {

class PostProcessing : public Component {
public:
    std::string profile;
};

}  // namespace longshot
