// What the three result forms share: the saved record and level rows they read, the object their
// presentation sequences run on, the grow-in and fill tweens, and the stage they publish. Static only;
// main thread.
#pragma once

#include <functional>

#include "engine/anim/tween/Ease.h"
#include "framework/event/EventHandler.h"
#include "game/shell/GameStage.h"

namespace Engine {
class Component;
class TweenManager;
class RectTransform;
class UIImage;
}  // namespace Engine

namespace Framework {
class UIFormLogic;
}

namespace GameMain {

class DRLevel;
class GameSettingData;

class ResultForms {
public:
    static constexpr float GrowSeconds = 1;

    // The live saved record; none before it is loaded.
    static GameSettingData* Data();
    // The id of the last level; 0 without a level table.
    static int LastLevelId();

    // A component on the form manager's root: sequences started there outlive the form's own fades,
    // which stop every sequence on the form. None before the form has been opened.
    static Engine::Component* SequenceHost(const Framework::UIFormLogic& form);

    // The World's tween manager, or none (tests without tweens); `on` names any component of that World.
    static Engine::TweenManager* Tweens(const Engine::Component& on);
    static void SetScale(Engine::RectTransform* rect, float scale);
    // Scales the rectangle to 1 over GrowSeconds with the default ease; the tween's target is the rectangle.
    static void GrowIn(Engine::RectTransform* rect);
    // Moves a float of `target` through get and set to `to`, then calls `done` if given; without tweens it
    // is set at once. The tween dies with the target.
    static void TweenFloat(Engine::Component& target, std::function<float()> get,
                           std::function<void(float)> set, float to, float seconds, Engine::Ease ease,
                           std::function<void()> done = {});
    static void FillTo(Engine::UIImage* image, float to, float seconds, Engine::Ease ease,
                       std::function<void()> done = {});
    // Ends every tween of that target without its callbacks.
    static void Kill(const Engine::Component* target);

    // Queued, as every form sends its stage.
    static void Publish(Framework::EventSender sender, GameStage stage);
};

}  // namespace GameMain
