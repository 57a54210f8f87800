// Gives a form group its band of drawing order: the group's canvas draws at 10000 x its depth, so every
// form of a deeper group lies above every form of a shallower one. A component on the group's object,
// made by the form manager for each group.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"
#include "engine/ui/Canvas.h"
#include "framework/ui/IUIGroupHelper.h"

namespace GameMain {

class FormGroupHelper final : public Engine::Component, public Framework::IUIGroupHelper {
public:
    static constexpr int DepthFactor = 10000;

    void SetDepth(int depth) override;
    int GroupDepth() const { return m_Depth; }

    std::string_view TypeName() const override { return "FormGroupHelper"; }

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ApplyDepth();

    int m_Depth = 0;
    Engine::Ref<Engine::Canvas> m_CachedCanvas;
};

}  // namespace GameMain
