// Base of the per-level singletons (camera, input, hint player, cutscene controller, fluid passes): the
// instance registers itself when it is created and reads as absent once destroyed, so callers test
// Instance() before use. Owned by its SceneObject in the level scene; subclasses that override OnCreate
// call this version first.
#pragma once

#include "engine/Component.h"
#include "engine/Ref.h"

namespace GameMain {

template <class T>
class LevelSingleton : public Engine::Component {
public:
    // The live instance, or none.
    static T* Instance() { return s_Instance.Get(); }

protected:
    LevelSingleton() = default;

    void OnCreate() override { s_Instance = static_cast<T*>(this); }

private:
    static inline Engine::Ref<T> s_Instance;
};

}  // namespace GameMain
