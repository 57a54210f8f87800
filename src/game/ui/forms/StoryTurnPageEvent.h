// Hears the ends of the story book's page turns: the turn animations end with the events "OnRight" and
// "OnLeft", which run the matching action if one is set. A component on the turning page, beside its
// animator; the actions are set by the story form that owns the page.
#pragma once

#include <functional>

#include "engine/Component.h"
#include "engine/anim/animator/AnimationEventReceiver.h"

namespace GameMain {

class StoryTurnPageEvent final : public Engine::Component, public Engine::AnimationEventReceiver {
public:
    std::function<void()> RightAction;
    std::function<void()> LeftAction;

    void OnRight();
    void OnLeft();

    void OnAnimationEvent(std::string_view name, std::string_view arg) override;

    std::string_view TypeName() const override { return "StoryTurnPageEvent"; }
};

}  // namespace GameMain
