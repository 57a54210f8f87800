// One way to lose a level, authored beside its solution: the handles to work, in order, each with the
// gesture the hint would show for it. Nothing in play reads it; the autoplay plays it when asked to lose
// (pinfall-check proves every level can be lost this way). Owned by its SceneObject in the level scene.
#pragma once

#include <string_view>
#include <vector>

#include "engine/Component.h"
#include "engine/Ref.h"
#include "game/play/BaseHandleElement.h"

namespace GameMain {

class WrongMove final : public Engine::Component {
public:
    // The pause before a step without a positive entry in m_Intervals.
    static constexpr float DefaultInterval = 0.5f;

    std::string_view TypeName() const override { return "WrongMove"; }

    // The pause in seconds before step index is worked.
    float IntervalBefore(size_t index) const {
        return index < m_Intervals.size() && m_Intervals[index] > 0 ? m_Intervals[index] : DefaultInterval;
    }

    // The extra argument of step index, as the hint player's m_TipEtras (which way a rotary switch is
    // swiped); 0 past the end of the list.
    int ExtraOf(size_t index) const { return index < m_TipEtras.size() ? m_TipEtras[index] : 0; }

    // Authored in the level scene: the handles in the order the losing player works them, the pause
    // before each and each step's extra (both may be shorter than the handles, or absent).
    std::vector<Engine::Ref<BaseHandleElement>> m_HandleElements;
    std::vector<float> m_Intervals;
    std::vector<int> m_TipEtras;
};

}  // namespace GameMain
