#pragma once
// The wind indicator of the scope: how strongly the wind blows across the line of sight. A wind
// whose direction lies right of the view fills the right image, one to the left the left image,
// in proportion; a wind along the line of sight shows nothing. The same factor drives the shot's
// drift.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace longshot {

class Image;

class GUIWindIndicator : public Component {
public:
    Ref<Image> windIndicatorLeft;   // child "WindLeft"
    Ref<Image> windIndicatorRight;  // child "WindRight"

protected:
    void Start() override;
    void Update() override;
};

}  // namespace longshot
