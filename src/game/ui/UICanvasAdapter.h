// Chooses how the form canvases scale: on a screen taller than the authored 9:16 the canvas scaler
// matches the width (nothing is cut at the sides), otherwise the height. A component beside the root
// canvas's scaler; it adapts once when created and again when the host reports a new screen.
#pragma once

#include "engine/Component.h"
#include "engine/Math.h"
#include "engine/Ref.h"
#include "engine/ui/CanvasScaler.h"

namespace GameMain {

class UICanvasAdapter final : public Engine::Component {
public:
    // The match value for a safe area: 0 (width) when its height over width exceeds 16/9, else 1 (height).
    static float MatchFor(Engine::Rect safeArea);

    // Sets the scaler from the safe area its UI system reports now.
    void Adapt();

    std::string_view TypeName() const override { return "UICanvasAdapter"; }

protected:
    void OnCreate() override { Adapt(); }

private:
    friend void RegisterGameUIComponents(Engine::TypeRegistry& types);

    Engine::Ref<Engine::CanvasScaler> m_CanvasScaler;  // none: the scaler on this object
};

}  // namespace GameMain
