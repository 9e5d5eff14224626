#include "platform/ads/RewardedVideoOverlay.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace longshot {

namespace {

GameObject* Widget(std::string name, Transform* parent, Vector2 anchor, Vector2 position,
                   Vector2 size) {
    GameObject* object = GameObject::Create(std::move(name), parent);
    object->AddComponent<RectTransform>()->Place(anchor, position, size);
    return object;
}

Text* Caption(GameObject& on, std::string text, int fontSize) {
    auto* caption = on.AddComponent<Text>();
    caption->text = std::move(text);
    caption->fontSize = fontSize;
    caption->alignment = TextAnchor::MiddleCenter;
    return caption;
}

}  // namespace

RewardedVideoOverlay* RewardedVideoOverlay::Open(float seconds, std::optional<ShowResult> forced,
                                                 ShowCallback answer) {
    GameObject* root = GameObject::Create(kRewardedVideoOverlayName);
    // A video plays on over a scene change, as a real advert does; whoever asked for it must
    // take its answer through a handle that may read missing by then.
    DontDestroyOnLoad(root);
    root->AddComponent<RectTransform>()->Stretch();
    root->AddComponent<Image>()->color = Color(0.0f, 0.0f, 0.0f, 0.92f);
    // A button over the whole screen: nothing beneath can be pressed while the video plays.
    root->AddComponent<Button>()->onClick = [] {};

    GameObject* title = Widget("RewardedVideoTitle", &root->transform(), {0.5f, 0.5f}, {0, 80},
                               {600, 60});
    Caption(*title, "Rewarded video", 36);
    GameObject* countdown = Widget(kRewardedVideoCountdownName, &root->transform(),
                                   {0.5f, 0.5f}, {0, -10}, {200, 90});
    GameObject* skip = Widget(kRewardedVideoSkipName, &root->transform(), {1.0f, 1.0f},
                              {-20, -20}, {160, 60});
    skip->AddComponent<Image>()->color = Color(0.25f, 0.25f, 0.25f, 1.0f);
    GameObject* skipCaption =
        Widget("TextRewardedVideoSkip", &skip->transform(), {0.5f, 0.5f}, {0, 0}, {160, 60});
    Caption(*skipCaption, "SKIP", 26);

    auto* overlay = root->AddComponent<RewardedVideoOverlay>();
    overlay->seconds_ = seconds;
    overlay->forced_ = forced;
    overlay->answer_ = std::move(answer);
    overlay->countdown_ = Caption(*countdown, "", 64);
    overlay->ShowSecondsLeft();
    Ref<RewardedVideoOverlay> self(overlay);
    skip->AddComponent<Button>()->onClick = [self] {
        if (self) self->Skip();
    };
    return overlay;
}

void RewardedVideoOverlay::Skip() {
    Answer(ShowResult::Skipped);
}

void RewardedVideoOverlay::Update() {
    elapsed_ += Time::deltaTime();
    if (elapsed_ >= seconds_) {
        Answer(ShowResult::Finished);
        return;
    }
    ShowSecondsLeft();
}

void RewardedVideoOverlay::OnDestroy() {
    // Taken down before the end (the engine stopping): the video did not play through, whatever
    // the settings force.
    forced_.reset();
    Answer(ShowResult::Failed);
}

void RewardedVideoOverlay::Answer(ShowResult result) {
    if (!answer_) return;
    // Moved out first: the answer may run game code that changes the scene.
    ShowCallback answer = std::move(answer_);
    answer_ = nullptr;
    Destroy(&gameObject());
    answer(forced_.value_or(result));
}

void RewardedVideoOverlay::ShowSecondsLeft() {
    if (countdown_)
        countdown_->text = std::to_string(static_cast<int>(std::ceil(seconds_ - elapsed_)));
}

}  // namespace longshot
