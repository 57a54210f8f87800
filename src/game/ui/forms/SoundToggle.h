// A small on/off switch for a family of sounds (the music, or the sound effects with the interface's
// sounds): a tap mutes or unmutes its sound groups, which the settings keep, and its picture shows which.
// Shows the stored state each time it becomes active. A component on the toggle's button object, which
// it serves as the button's handler owner.
#pragma once

#include <string>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/ButtonHandlers.h"
#include "engine/ui/UIImage.h"
#include "game/ui/forms/ImageLook.h"

namespace Engine {
class TypeRegistry;
}

namespace Framework {
class SoundManager;
}

namespace GameMain {

class SoundToggle final : public Engine::Component, public Engine::IButtonHandlerOwner {
public:
    // On while the first of its groups is not muted.
    bool IsOn() const { return m_On; }
    // Mutes every group when on, unmutes them when off; unmuted, plays m_OnSound as a sample.
    void OnClickToggle();

    const Engine::ButtonHandlers& ClickHandlers() const override { return m_Handlers; }

    std::string_view TypeName() const override { return "SoundToggle"; }

protected:
    void OnCreate() override;
    void OnEnable() override;

private:
    friend void RegisterGameForms(Engine::TypeRegistry& types);

    static Framework::SoundManager* Sounds();
    void Show();

    // Authored: the sound groups it switches, the picture it switches and its two looks, the mark shown
    // while off (a slash over the icon) and the UI sound row played when switched on (0: none).
    std::vector<std::string> m_Groups;
    Engine::Ref<Engine::UIImage> m_Background;
    ImageLook m_OnLook;
    ImageLook m_OffLook;
    Engine::Ref<Engine::SceneObject> m_OffMark;
    int m_OnSound = 0;

    bool m_On = true;
    Engine::ButtonHandlers m_Handlers;
};

}  // namespace GameMain
