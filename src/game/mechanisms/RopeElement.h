// A rope that hangs a load (an interaction element) from a fixed anchor. The simulated rope is the
// engine's Rope; this element adds a contact volume spanning anchor to load, so others meet the rope as
// kind 17, and the cut: a tear a third of the way along from the anchor, on the rope's next sub-step.
// It publishes nothing; whoever needs to know reads Stage. Owned by its SceneObject; the rope, the
// attachment, the anchor and the load are authored beside it.
#pragma once

#include <string_view>
#include <utility>

#include "engine/FieldCodec.h"
#include "engine/Ref.h"
#include "engine/physics/Rope.h"
#include "engine/physics/RopeAttachment.h"
#include "game/play/BaseInteractionElement.h"

namespace GameMain {

enum class RopeStage { NoCut = 0, Cut = 1 };

class RopeElement final : public BaseInteractionElement {
public:
    // The load's collision phase: the rope's particles pass through it, so it never catches on its rope.
    static constexpr int HangPhase = 100;

    std::string_view TypeName() const override { return "RopeElement"; }
    GameMain::ElementId ElementId() const override { return ElementId::Rope; }

    RopeStage Stage() const { return m_Stage; }
    // Unit, in the plane: the contact volume's up axis, from the load towards the anchor.
    Engine::Vec2 RopeDirection() const;
    Engine::Transform* TriggerTransform() const { return m_TriggerTransform; }
    // Cuts once: Stage reads Cut at once, the contact volume stops following and meets nothing more, and
    // the rope tears on its next sub-step. A cut rope ignores further cuts.
    void Cut();
    // The element a rope of n structural elements tears at: a third of the way from the anchor.
    static int TearIndex(int elementCount) { return elementCount / 3; }

    // Authored in the level scene.
    Engine::Ref<Engine::Rope> m_RopeActor;
    Engine::Ref<Engine::Transform> m_FixedHangTransform;
    Engine::Ref<Engine::RopeAttachment> m_RopeAttachment;
    Engine::Ref<BaseInteractionElement> m_HangElement;

protected:
    void OnCreate() override;
    void OnUpdate() override;
    void OnDestroy() override;

private:
    void UpdateTrigger();
    void CustomTear(Engine::Rope& rope);

    Engine::Transform* m_Transform = nullptr;
    Engine::Transform* m_TriggerTransform = nullptr;
    Engine::Ref<Engine::Transform> m_HangTransform;
    float m_OriginalDistance = 0;
    RopeStage m_Stage = RopeStage::NoCut;
    int m_TearCallback = 0;
};

}  // namespace GameMain

template <>
struct Engine::EnumNames<GameMain::RopeStage> {
    static constexpr std::pair<std::string_view, GameMain::RopeStage> Values[] = {
        {"NoCut", GameMain::RopeStage::NoCut}, {"Cut", GameMain::RopeStage::Cut}};
};
