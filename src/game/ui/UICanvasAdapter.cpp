/*
 * Picks the canvas scaler's match value from the proportions of the safe area.
 */
#include "game/ui/UICanvasAdapter.h"

#include "engine/SceneObject.h"
#include "engine/ui/UISystem.h"
#include "game/shell/Constant.h"

namespace GameMain {

float UICanvasAdapter::MatchFor(Engine::Rect safeArea) {
    // Guards the division below. A 1080 by 2400 area gives 2.22 and matches the width; 1536 by
    // 2048 gives 1.33 and matches the height.
    if (safeArea.width <= 0) return 1;
    const float ratio = safeArea.height / safeArea.width;
    return ratio > Constant::Game::StandardScreenRatio ? 0.0f : 1.0f;
}

void UICanvasAdapter::Adapt() {
    Engine::CanvasScaler* scaler =
        m_CanvasScaler ? m_CanvasScaler.Get() : GetComponent<Engine::CanvasScaler>();
    const Engine::UISystem* ui = Engine::UISystem::Find(GetWorld());
    if (scaler && ui) scaler->SetMatchWidthOrHeight(MatchFor(ui->SafeArea()));
}

}  // namespace GameMain
