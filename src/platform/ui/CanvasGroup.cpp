/*
 * Answers three questions about an object by the same walk up its ancestors, folding in one field
 * of each enabled group. Where there is no group the starting values stand: fully opaque,
 * interactable and reached by the pointer.
 */
#include "platform/ui/CanvasGroup.h"

#include "platform/engine/GameObject.h"

namespace longshot {

namespace {
template <class Visit>
void ForEachGroup(const GameObject& object, Visit visit) {
    // Starts at the object itself, so its own groups count too. A disabled group is skipped, but
    // those above it still apply.
    for (const Transform* at = &object.transform(); at; at = at->parent())
        for (CanvasGroup* group : at->gameObject().GetComponents<CanvasGroup>())
            if (group->enabled()) visit(*group);
}
}  // namespace

float CanvasGroup::EffectiveAlpha(const GameObject& object) {
    float alpha = 1.0f;
    // Groups of 0.5 and 0.4 give 0.2.
    ForEachGroup(object, [&](const CanvasGroup& group) { alpha *= group.alpha; });
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject& object) {
    bool allowed = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { allowed = allowed && group.interactable; });
    return allowed;
}

bool CanvasGroup::ReceivesPointer(const GameObject& object) {
    bool receives = true;
    ForEachGroup(object,
                 [&](const CanvasGroup& group) { receives = receives && group.blocksRaycasts; });
    return receives;
}

}  // namespace longshot
