// The curtain of a scene change, for now a stand-in: opening it closes a full-screen cover in over the old
// scene; EffectClose opens it out again over the new one, and the form then closes itself. A wipe lasts
// 2 / m_LineSpeed seconds. Its asset is "SceneWaitForm"; the line-wipe effect replaces the plain fade.
#pragma once

#include "engine/Ref.h"
#include "engine/ui/UIImage.h"
#include "game/shell/ISceneWaitForm.h"
#include "game/ui/BaseForm.h"

namespace GameMain {

class SceneWaitForm : public BaseForm, public ISceneWaitForm {
public:
    // The current wipe has finished.
    bool EffectFadeIsOver() const override { return m_NeedPause; }
    // Starts wiping open; when that ends the form closes at once.
    void EffectClose() override;

    std::string_view TypeName() const override { return "SceneWaitForm"; }

protected:
    void OnOpen(Framework::UserData userData) override;
    void OnUpdate(float elapseSeconds, float realElapseSeconds) override;

private:
    friend void RegisterGameUIComponents(Engine::TypeRegistry& types);

    // The effect's time: 2 with the screen clear, 0 with it covered.
    void UpdateMaterialTime();

    float m_LineSpeed = 4;
    Engine::Ref<Engine::UIImage> m_EffectImage;
    bool m_IsOpen = false;
    bool m_NeedPause = false;
    float m_Time = 0;
};

}  // namespace GameMain
