#pragma once
// The range meter of the scope: every frame, the distance to whatever lies under the centre of
// the view, "---" when nothing does. The long-range level is built at a tenth of its scale, so
// its modes show ten times the scene distance.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace longshot {

class NetworkControl;
class Text;

class GUIDistMeter : public Component {
public:
    Ref<Text> distCounter;                         // the meter's own text widget
    Ref<longshot::NetworkControl> NetworkControl;  // on "Network", when that object exists

    // The text for a hit at that distance (scene units) in that game mode.
    static std::string Reading(float distance, int numberReqGameMode);

protected:
    void Start() override;
    void Update() override;
};

}  // namespace longshot
