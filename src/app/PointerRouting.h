// Routes the pointer between the forms and the level: the forms' ray caster is asked first (the UI adds it
// at a higher priority); what no form catches is asked of the level camera's physics ray caster, found
// when a level is loaded. Gestures then go to the handlers on the object hit. Owned by the host; it must
// outlive neither the World nor the Input it is given.
#pragma once

#include "engine/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics/PhysicsPointerRaycaster.h"
#include "engine/ui/GestureDispatcher.h"

namespace App {

class PointerRouting {
public:
    static constexpr int LevelPriority = 0;

    PointerRouting(Engine::World& world, Engine::Input& input);
    ~PointerRouting();
    PointerRouting(const PointerRouting&) = delete;
    PointerRouting& operator=(const PointerRouting&) = delete;

private:
    // The live level caster, looked up again only after the last one went.
    Engine::PhysicsPointerRaycaster* LevelCaster();

    Engine::World& m_World;
    Engine::Input& m_Input;
    Engine::GestureDispatcher m_Dispatcher;
    Engine::Ref<Engine::PhysicsPointerRaycaster> m_Caster;
    int m_Handle = 0;
};

}  // namespace App
