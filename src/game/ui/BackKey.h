// The back key as the game's own screens answer it, where the host hands the key back to the game
// ("OnBackPressed" to "Platform": the desktop does). The form drawn over all others goes back its own way
// (BaseForm::OnBackKey) once it has settled; nothing happens while a form is still being read, fading in or
// out, or on its way to another scene, so a wipe or an opening is never cut short. A burst of presses acts
// once: a press acts only after the key has rested RestSeconds. A component beside the PlatformComponent on
// "Platform", added by the form layer; the form manager must outlive it.
#pragma once

#include "engine/Component.h"
#include "framework/ui/UIManager.h"
#include "game/platform/IMessageReceiver.h"

namespace GameMain {

class BackKey final : public Engine::Component, public IMessageReceiver {
public:
    // Longer than the gap between two presses of a player hammering the key.
    static constexpr double RestSeconds = 0.3;
    // A stalled frame counts as a short one: the presses made during it arrive with the next frame.
    static constexpr float MaxQuietStep = 0.05f;

    explicit BackKey(Framework::UIManager& forms) : m_Forms(forms) {}

    // The key was pressed; whether a form went back.
    bool Press();

    // "OnBackPressed".
    bool OnHostMessage(std::string_view method, std::string_view argument) override;

    std::string_view TypeName() const override { return "BackKey"; }

protected:
    void OnUpdate() override;

private:
    Framework::UIManager& m_Forms;
    double m_Quiet = RestSeconds;  // real seconds since the last press; the first press may act
};

}  // namespace GameMain
