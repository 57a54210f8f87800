// Routes the pointer between the forms and the level. What no form catches (the forms' ray caster is asked
// first, at a higher priority) is asked of the level camera's physics ray caster, found once a level is
// loaded. Gestures on forms go to the forms' dispatcher; gestures on level objects go through the level's
// caster, so switching it off stops even a drag under way. Owned by the host, which makes it the Input's
// listener; it must outlive neither the World, the Input nor the dispatcher it is given.
#pragma once

#include "engine/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsPointerRaycaster.h"
#include "engine/ui/GestureDispatcher.h"

namespace App {

class PointerRouting final : public Engine::IGestureListener {
public:
    static constexpr int LevelPriority = 0;

    PointerRouting(Engine::World& world, Engine::Input& input, Engine::GestureDispatcher& dispatcher);
    ~PointerRouting() override;
    PointerRouting(const PointerRouting&) = delete;
    PointerRouting& operator=(const PointerRouting&) = delete;

    void OnGesture(const Engine::GestureEvent& gesture) override;

private:
    // The live level caster, looked up again only after the last one went.
    Engine::PhysicsPointerRaycaster* LevelCaster();

    Engine::World& m_World;
    Engine::Input& m_Input;
    Engine::GestureDispatcher& m_Dispatcher;
    Engine::Ref<Engine::PhysicsPointerRaycaster> m_Caster;
    int m_Handle = 0;
};

}  // namespace App
