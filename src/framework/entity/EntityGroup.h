// A named group of entities and its pool: hidden instances are deactivated and kept here for reuse by a
// later show of the same asset, up to the pool's capacity; beyond it they are destroyed. Owned by the
// entity manager, which creates a group on its first use or when it is declared.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/Ref.h"
#include "framework/entity/EntityLogic.h"

namespace Framework {

class EntityGroup {
public:
    static constexpr int DefaultPoolCapacity = 8;

    EntityGroup(std::string name, int poolCapacity);
    // Destroys the hidden instances it still keeps.
    ~EntityGroup();
    EntityGroup(const EntityGroup&) = delete;
    EntityGroup& operator=(const EntityGroup&) = delete;

    const std::string& Name() const { return m_Name; }
    int PoolCapacity() const { return m_PoolCapacity; }
    // Hidden instances kept for reuse.
    int PooledCount() const;
    // Entities of this group that are shown now.
    int EntityCount() const { return m_EntityCount; }

private:
    friend class EntityManager;

    // A kept instance of assetPath, taken out of the pool; none when there is none.
    EntityLogic* TakePooled(std::string_view assetPath);
    // Keeps a hidden, inactive instance, or destroys it when the pool is full.
    void Keep(EntityLogic& logic);

    std::string m_Name;
    int m_PoolCapacity;
    int m_EntityCount = 0;
    std::vector<Engine::Ref<EntityLogic>> m_Pooled;
};

}  // namespace Framework
