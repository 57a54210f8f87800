/*
 * Connects pointer points and gestures to the level's physics ray caster, or to the forms'
 * dispatcher. Hit tests, world positions and level gestures all go through LevelCaster, which
 * finds the caster on demand, so this object can be made before a level exists. The constructor's
 * two lambdas capture this, and the destructor takes both back.
 */
#include "app/PointerRouting.h"

#include "engine/World.h"
#include "engine/render/scene/Camera.h"
#include "engine/ui/Canvas.h"

namespace App {

PointerRouting::PointerRouting(Engine::World& world, Engine::Input& input,
                               Engine::GestureDispatcher& dispatcher)
    : m_World(world), m_Input(input), m_Dispatcher(dispatcher) {
    m_Handle =
        input.Raycasters().Add(LevelPriority, [this](Engine::Vec2 point) -> Engine::Ref<Engine::Object> {
            Engine::PhysicsPointerRaycaster* caster = LevelCaster();
            return caster ? caster->HitTest(point) : Engine::Ref<Engine::Object>{};
        });
    m_Dispatcher.SetScreenToWorld([this](Engine::Vec2 point) {
        Engine::PhysicsPointerRaycaster* caster = LevelCaster();
        Engine::Camera* camera = caster ? caster->GetComponent<Engine::Camera>() : nullptr;
        // With no level caster, or no camera beside it, the point maps to a default Vec3.
        return camera ? camera->ScreenToWorld(point) : Engine::Vec3{};
    });
}

void PointerRouting::OnGesture(const Engine::GestureEvent& gesture) {
    auto* target = dynamic_cast<Engine::SceneObject*>(gesture.Target.Get());
    // A target counts as part of a form when it or a parent has a Canvas. Gestures without a scene
    // object as target go to the dispatcher too, while a level gesture is dropped when there is no
    // live caster.
    bool onForm = target && target->GetComponentInParent<Engine::Canvas>();
    if (onForm || !target) {
        m_Dispatcher.OnGesture(gesture);
        return;
    }
    if (Engine::PhysicsPointerRaycaster* caster = LevelCaster()) caster->OnGesture(gesture);
}

PointerRouting::~PointerRouting() {
    m_Dispatcher.SetScreenToWorld({});
    m_Input.Raycasters().Remove(m_Handle);
}

Engine::PhysicsPointerRaycaster* PointerRouting::LevelCaster() {
    // A caster being destroyed counts as gone, so the search does not hand back one from a level
    // on its way out.
    if (Engine::PhysicsPointerRaycaster* cached = m_Caster.Get(); cached && !cached->IsDestroying())
        return cached;
    m_Caster = nullptr;
    for (const auto& root : m_World.Roots()) {
        if (root->IsDestroying()) continue;
        if (auto* caster = root->GetComponentInChildren<Engine::PhysicsPointerRaycaster>()) {
            Engine::Ref<Engine::Camera> camera(caster->GetComponent<Engine::Camera>());
            // The camera is held by Ref and checked at each call, since the caster keeps this
            // lambda.
            caster->SetScreenToWorld([camera](Engine::Vec2 point) {
                return camera ? camera->ScreenToWorld(point).XY() : Engine::Vec2{};
            });
            m_Caster = caster;
            return caster;
        }
    }
    return nullptr;
}

}  // namespace App
