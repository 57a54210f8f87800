// Published by the entity manager when an entity has been shown, with its logic (none once it is destroyed).
// A pooled record of the event bus; it lives only while it is delivered.
#pragma once

#include "engine/Ref.h"
#include "framework/entity/EntityEventArgs.h"
#include "framework/entity/EntityLogic.h"

namespace Framework {

class ShowEntitySuccessEventArgs final : public EntityEventArgs<ShowEntitySuccessEventArgs> {
public:
    static ShowEntitySuccessEventArgs& Create(EntityLogic& entity, UserData userData) {
        ShowEntitySuccessEventArgs& record = EntityEventArgs::Create(
            entity.SerialId(), entity.EntityAssetName(), entity.EntityGroupName(), userData);
        record.m_Entity = entity;
        return record;
    }

    EntityLogic* Entity() const { return m_Entity.Get(); }

    void Clear() override {
        EntityEventArgs::Clear();
        m_Entity.Reset();
    }

private:
    Engine::Ref<EntityLogic> m_Entity;
};

}  // namespace Framework
