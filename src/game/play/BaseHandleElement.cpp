#include "game/play/BaseHandleElement.h"

#include <algorithm>

namespace GameMain {

void BaseHandleElement::NotifyHandleTip() {
    // The callback may replace itself (the hint moves on), so it runs from a copy.
    if (HandleTipAction action = onHandleTipAction) action(*this);
}

void BaseHandleElement::OnEnable() {
    s_AllHandleElements.emplace_back(this);
}

void BaseHandleElement::OnDisable() {
    std::erase_if(s_AllHandleElements, [this](const Engine::Ref<BaseHandleElement>& handle) {
        return !handle || handle.Get() == this;
    });
}

}  // namespace GameMain
