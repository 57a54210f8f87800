// The scene-wait form as the scene change sees it: a cover that closes in over the old scene and opens out
// over the new one. Implemented by the form layer; owned by the form manager.
#pragma once

namespace GameMain {

class ISceneWaitForm {
public:
    virtual ~ISceneWaitForm() = default;
    // False while the form's effect is still running.
    virtual bool EffectFadeIsOver() const = 0;
    // Starts the opening effect that uncovers the new scene.
    virtual void EffectClose() = 0;
};

}  // namespace GameMain
