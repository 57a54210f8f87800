// An element the player works with a finger (bolts, parallel bolts, rope handles, rotary switches). While
// active it stands in AllHandleElements, in order of activation; the hint player listens through
// onHandleTipAction. Owned by its SceneObject; abstract. Subclasses that override OnEnable or OnDisable
// call this version.
#pragma once

#include <functional>
#include <vector>

#include "engine/Ref.h"
#include "game/play/BaseElement.h"

namespace GameMain {

class BaseHandleElement : public BaseElement {
public:
    using HandleTipAction = std::function<void(BaseHandleElement&)>;

    // The handles active now, in order of activation; a handle leaves it when switched off or destroyed.
    static const std::vector<Engine::Ref<BaseHandleElement>>& AllHandleElements() {
        return s_AllHandleElements;
    }

    // Tells the hint player (if one listens) that the player worked this handle.
    void NotifyHandleTip();

    // Set by the hint player on every handle listed when a hint starts.
    HandleTipAction onHandleTipAction;

protected:
    BaseHandleElement() = default;

    void OnEnable() override;
    void OnDisable() override;

private:
    static inline std::vector<Engine::Ref<BaseHandleElement>> s_AllHandleElements;
};

}  // namespace GameMain
