// Where a spawned element goes: it takes Target's position, rotation and parent, and Target's object is
// hidden when it is placed if Disappear is set. Pooled; taken by Create, handed back by Release once
// the spawn is done or has failed. Target may be destroyed meanwhile and then reads as none.
#pragma once

#include "engine/Ref.h"
#include "engine/Transform.h"

namespace GameMain {

class NewElementInfo {
public:
    static NewElementInfo& Create(Engine::Transform& target, bool disappear);
    // Clears the record and returns it to the pool; the caller lets go of it.
    static void Release(const NewElementInfo& info);

    Engine::Transform* Target() const { return m_Target.Get(); }
    bool Disappear() const { return m_Disappear; }

    void Clear();

private:
    Engine::Ref<Engine::Transform> m_Target;
    bool m_Disappear = false;
};

}  // namespace GameMain
