// What a component implements to hear the events of the clips played on its object and the signals of
// timeline tracks bound to its object. Implemented by the receiving component, which owns itself; only
// receivers that are active and enabled are called.
#pragma once

#include <string_view>

namespace Engine {

class SceneObject;

class AnimationEventReceiver {
public:
    // `name` says what to do, `arg` is the event's optional string; both valid only during the call.
    // The receiver may play, stop or destroy what sent it.
    virtual void OnAnimationEvent(std::string_view name, std::string_view arg) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

// Calls every active and enabled receiver on `object`, in component order.
void SendAnimationEvent(SceneObject& object, std::string_view name, std::string_view arg);

}  // namespace Engine
