/*
 * Passes a turn animation's end event, matched by name, to that side's action; other names and
 * unset actions do nothing.
 */
#include "game/ui/forms/StoryTurnPageEvent.h"

namespace GameMain {

void StoryTurnPageEvent::OnRight() {
    if (RightAction) RightAction();
}

void StoryTurnPageEvent::OnLeft() {
    if (LeftAction) LeftAction();
}

void StoryTurnPageEvent::OnAnimationEvent(std::string_view name, std::string_view) {
    if (name == "OnRight")
        OnRight();
    else if (name == "OnLeft")
        OnLeft();
}

}  // namespace GameMain
