// The user data of a one-shot effect: where it appears. Pooled; taken by Create, handed back by the
// effect when it is hidden.
#pragma once

#include "engine/Math.h"

namespace GameMain {

class EffectEntityData {
public:
    static EffectEntityData& Create(Engine::Vec3 position);
    // Clears the record and returns it to the pool; the caller lets go of it.
    static void Release(const EffectEntityData& data);

    Engine::Vec3 Position() const { return m_Position; }

    void Clear() { m_Position = {}; }

private:
    Engine::Vec3 m_Position;
};

}  // namespace GameMain
