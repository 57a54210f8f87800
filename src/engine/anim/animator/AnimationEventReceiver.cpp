#include "engine/anim/animator/AnimationEventReceiver.h"

#include "engine/SceneObject.h"

namespace Engine {

void SendAnimationEvent(SceneObject& object, std::string_view name, std::string_view arg) {
    // By index: a receiver may add components while it is called.
    const auto& components = object.Components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component& c = *components[i];
        if (!c.IsActiveAndEnabled()) continue;
        if (auto* receiver = dynamic_cast<AnimationEventReceiver*>(&c)) receiver->OnAnimationEvent(name, arg);
    }
}

}  // namespace Engine
