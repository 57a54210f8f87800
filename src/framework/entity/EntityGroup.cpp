/*
 * Keeps hidden entities for reuse by asset path. A reference reads as none once its instance is
 * destroyed, so TakePooled and Keep first drop such entries and then work on live ones.
 */
#include "framework/entity/EntityGroup.h"

#include <algorithm>

#include "engine/SceneObject.h"

namespace Framework {

EntityGroup::EntityGroup(std::string name, int poolCapacity)
    : m_Name(std::move(name)), m_PoolCapacity(std::max(poolCapacity, 0)) {
    m_Pooled.reserve(static_cast<size_t>(m_PoolCapacity));  // hiding into the pool never allocates
}

EntityGroup::~EntityGroup() {
    for (auto& pooled : m_Pooled)
        if (EntityLogic* logic = pooled.Get()) logic->Owner().Destroy();
}

int EntityGroup::PooledCount() const {
    return static_cast<int>(std::count_if(m_Pooled.begin(), m_Pooled.end(), [](auto& p) { return bool(p); }));
}

EntityLogic* EntityGroup::TakePooled(std::string_view assetPath) {
    // Instances the World destroyed behind the pool's back read as none and are dropped here.
    std::erase_if(m_Pooled, [](auto& p) { return !p; });
    auto it = std::find_if(m_Pooled.begin(), m_Pooled.end(),
                           [&](auto& p) { return p->EntityAssetName() == assetPath; });
    if (it == m_Pooled.end()) return nullptr;
    EntityLogic* logic = it->Get();
    m_Pooled.erase(it);
    return logic;
}

void EntityGroup::Keep(EntityLogic& logic) {
    // Dropped before the count, so dead entries take no room: with capacity 8 and 8 entries, 1 of
    // them dead, this instance is still kept. With capacity 0 nothing is kept.
    std::erase_if(m_Pooled, [](auto& p) { return !p; });
    if (static_cast<int>(m_Pooled.size()) >= m_PoolCapacity) {
        logic.Owner().Destroy();
        return;
    }
    m_Pooled.emplace_back(logic);
}

}  // namespace Framework
