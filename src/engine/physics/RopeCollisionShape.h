// Gives the colliders of its object and of the objects below it a rope collision phase: a rope whose phase
// is the same lets its particles pass through them (a load does not catch on its own rope). Owned by its
// SceneObject.
#pragma once

#include "engine/Component.h"

namespace Engine {

class TypeRegistry;

class RopeCollisionShape final : public Component {
public:
    std::string_view TypeName() const override { return "RopeCollisionShape"; }

    int Phase() const { return m_Phase; }
    void SetPhase(int phase);

protected:
    void OnEnable() override { Refresh(); }
    void OnDisable() override { Refresh(); }

private:
    friend void RegisterPhysicsComponents(TypeRegistry&);
    void Refresh();

    int m_Phase = 0;
};

}  // namespace Engine
